/*
 * Helpers that keep no state of their own; what they share is reached through Globals::db, the
 * message dialogs and the save dialog. The database helpers report their errors themselves and
 * answer with a marker value, so a caller only tests the result. Web requests all pass through
 * transfer(). The calendar export turns its rows into one text in memory, using TransformICS and
 * WordWrapICS, and hands it to ExportTextdatei; that method and the table export both end in
 * writeFile. The date arithmetic rests on one numbering of weekdays, from 1 for Sunday to 7 for
 * Saturday.
 */
#include "core/app/MyFunctions.h"

#include "core/app/VariantKinds.h"

#include "core/app/AppConfig.h"
#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/WebTransfer.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The dialog belongs to the caller, so the returned pointer can be compared with the addresses of
// its buttons after the call, as Alert does with its own. Next to the action button stands either
// the alternate button or Cancel, not both.
const DialogButton* MyFunctions::MsgDlg(MessageDialog& dialog, const QString& actionCaption,
                                        const QString& alternateCaption, const QString& message,
                                        const QString& explanation) {
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.ActionButton.Caption = actionCaption;
  dialog.ActionButton.Visible = true;
  if (!alternateCaption.isEmpty()) {
    dialog.AlternateActionButton.Caption = alternateCaption;
    dialog.AlternateActionButton.Visible = true;
    dialog.CancelButton.Visible = false;
  } else {
    dialog.AlternateActionButton.Visible = false;
    dialog.CancelButton.Visible = true;
  }
  return dialog.ShowModal();
}

bool MyFunctions::Alert(const QString& message, const QString& explanation,
                        const QString& actionCaption) {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.ActionButton.Caption = actionCaption;
  dialog.CancelButton.Visible = true;
  dialog.Message = message;
  dialog.Explanation = explanation;
  // The dialog ends with this method, so only the result of the comparison leaves it. Any outcome
  // other than the action button counts as a refusal.
  return dialog.ShowModal() == &dialog.ActionButton;
}

// A "<" counts as markup only when "!" or a letter follows, with or without a slash before the
// letter: "<b>x</b>" becomes "x", while "a < b" stays whole. Entities such as "&amp;" are not
// decoded.
QString MyFunctions::StripHTML(const QString& text) {
  // "." must not match a line end: a tag that runs over a line end stays.
  static const QRegularExpression re(
      QStringLiteral("(?:<style.+?>.+?|<script.+?>.+?|<(?:!|/?[a-zA-Z]+).*?/?>)"));
  QString result = text;
  result.replace(re, QString());
  return result;
}

// The same values are bound to both statements, so their placeholders must agree in number and
// order.
qint64 MyFunctions::DBGetID(const QString& selectSql, const QString& insertSql,
                            const QVariantList& values, const QString& idColumn) {
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return 0;
  }
  Db& db = *Globals::db;
  qint64 result = 0;
  {
    // This query lives in a block of its own, so it is destroyed before the INSERT is prepared.
    Query select = db.query(selectSql, values);
    bool found = false;
    while (select.next()) {
      found = true;
      result = select.value(idColumn).toLongLong();
    }
    // Checked after the loop, because next() also stops at an error. A failure after some rows
    // discards the id already read and does not go on to the INSERT, which could otherwise add a
    // duplicate.
    if (select.hasError() || !select.isValid()) {
      reportQueryError(select.error());
      return 0;
    }
    if (found) return result;
  }
  Query insert = db.query(insertSql, values);
  // A value that cannot be bound fails the INSERT before it runs.
  if (insert.hasError() || !insert.exec()) {
    reportChangeError(insert.error());
    return -1;
  }
  return db.lastInsertId();
}

// Only decides which statement the caller should run and writes nothing itself. One step is
// enough, since only the existence of a row matters. The empty text keeps a failed SELECT from
// being taken for a missing row.
QString MyFunctions::CheckInsertUpdate(const QString& selectSql, const QVariantList& values) {
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return {};
  }
  Query select = Globals::db->query(selectSql, values);
  const bool found = select.next();
  if (select.hasError() || !select.isValid()) {
    reportQueryError(select.error());
    return {};
  }
  return found ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
}

// ---------------------------------------------------------------- date and web helpers

namespace {
constexpr char kUserAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; WOW64; Trident/7.0; rv:11.0) like Gecko";

// One request to an http or https address. The scheme of the parsed address alone
// decides whether TLS is used; any other scheme is refused. True when the transfer
// completed (for HEAD: the response headers arrived).
bool transfer(const QString& address, bool head, long connectTimeoutMs, long totalTimeoutMs,
              QByteArray* body) {
  WebTransfer::Request request;
  // Strict parsing does not repair a malformed address, so blanks around it are trimmed first.
  request.url = QUrl(address.trimmed(), QUrl::StrictMode);
  request.head = head;
  request.connectTimeoutMs = connectTimeoutMs;
  request.totalTimeoutMs = totalTimeoutMs;
  request.userAgent = kUserAgent;
  WebTransfer::Reply reply = WebTransfer::perform(request);
  // On failure body keeps what it held before. No status code is looked at here, only whether the
  // transfer completed.
  if (!reply.completed) return false;
  if (body) *body = std::move(reply.body);
  return true;
}

// Day of week numbered 1 (Sunday) to 7 (Saturday).
int weekdayNumber(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// The day of the month of the first day on weekday wd, in a month whose first day falls
// on weekday w1.
int firstDayOnWeekday(int w1, int wd) { return wd >= w1 ? wd - w1 + 1 : wd - w1 + 8; }
}  // namespace

// The bytes are decoded as UTF-8 whatever character set the page declares; invalid sequences
// become replacement characters. An empty page and a failed transfer look the same to the caller.
QString MyFunctions::GetHTML(const QString& url) {
  QByteArray body;
  if (!transfer(url, false, 10'000, 30'000, &body)) return {};
  return QString::fromUtf8(body);
}

// Finds the first day in the month with the same weekday, then steps by weeks until it meets the
// date. In a month that starts on a Wednesday (4), a Tuesday (3) first falls on day 3 - 4 + 8 = 7,
// so the 14th gives 2.
int MyFunctions::GetNthWeekOfMonth(const QDateTime& date) {
  if (!date.isValid()) return 0;
  const QDate day = date.date();
  const QDate first(day.year(), day.month(), 1);
  QDate candidate = first.addDays(firstDayOnWeekday(weekdayNumber(first), weekdayNumber(day)) - 1);
  for (int count = 1; count <= 6; ++count) {
    if (candidate == day) return count;
    candidate = candidate.addDays(7);
  }
  return 0;
}

// patternDate supplies only the weekday and its occurrence; the time of day comes from monthDate.
// For the second Tuesday (n = 2, wd = 3) in a month that starts on a Friday (w1 = 6), the first
// Tuesday is day 3 - 6 + 8 = 5 and the result is the 12th. When either date is invalid, monthDate
// stays unchanged.
QDateTime MyFunctions::GetNthWeekdayOfMonth(const QDateTime& patternDate, QDateTime& monthDate) {
  const int n = GetNthWeekOfMonth(patternDate);
  if (n < 1 || !monthDate.isValid()) return {};
  const QDate month = monthDate.date();
  monthDate.setDate(QDate(month.year(), month.month(), 1));
  const int w1 = weekdayNumber(monthDate.date());
  const int wd = weekdayNumber(patternDate.date());
  QDateTime result = monthDate;
  result.setDate(monthDate.date().addDays(firstDayOnWeekday(w1, wd) - 1));
  // Whole calendar days: a week across a daylight-saving change is not 604800 seconds.
  return result.addDays(7 * (n - 1));
}

bool MyFunctions::IsConnected() {
  return transfer(AppConfig::value(AppConfig::Key::ConnectTestHost), true, 1000, 1000, nullptr);
}

// Checks only the length and the first two dots, so "ab.cd.efgh" passes and "1.1.2024" does not. A
// caller that needs a real calendar date must still parse the text.
bool MyFunctions::IsDate(const QString& text) {
  if (text.size() != 10) return false;
  const qsizetype first = text.indexOf(QLatin1Char('.'));
  return first == 2 && text.indexOf(QLatin1Char('.'), first + 1) == 5;
}

QString MyFunctions::TransformDate(const QString& text) {
  // The separator picks the direction, and a dash wins when both occur. "24-03-09" becomes
  // "09.03.2024" and "09.03.24" becomes "2024-03-09"; "9.3.2024" yields an empty text because day
  // and month need two characters each. Whether the parts are digits is not checked.
  if (text.contains(QLatin1Char('-'))) {
    const QStringList p = text.split(QLatin1Char('-'));
    if (p.size() != 3 || p[0].size() < 2 || p[1].size() != 2 || p[2].size() != 2) return {};
    const QString year = p[0].size() == 2 ? QStringLiteral("20") + p[0] : p[0];
    return p[2] + QLatin1Char('.') + p[1] + QLatin1Char('.') + year;
  }
  if (text.contains(QLatin1Char('.'))) {
    const QStringList p = text.split(QLatin1Char('.'));
    if (p.size() != 3 || p[0].size() != 2 || p[1].size() != 2 || p[2].size() < 2) return {};
    const QString year = p[2].size() == 2 ? QStringLiteral("20") + p[2] : p[2];
    return year + QLatin1Char('-') + p[1] + QLatin1Char('-') + p[0];
  }
  return {};
}

// One tick gives (1000000000 + 59) / 60 = 16666667 ns. Zero or negative ticks return at once. The
// sleeps of one millisecond spare the processor, but the wait can run slightly over.
void MyFunctions::Wait(qint64 ticks) {
  QElapsedTimer timer;
  timer.start();
  // A tick is 1/60 s; rounded up so that no fraction of a tick is cut off.
  const qint64 ns = (ticks * 1'000'000'000 + 59) / 60;
  while (timer.nsecsElapsed() < ns) QThread::msleep(1);
}

// ---------------------------------------------------------------- calendar and data export

namespace {
const QString kCannotWrite = QStringLiteral("Fehler: Kann Datei nicht schreiben!");

// Line ends inside a value would start new iCalendar properties: write them as "\n".
QString escapeLineEnds(QString text) {
  // The pair has to go first: replaced singly, its two characters would turn one line end into two
  // escapes.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  return text;
}

// Replaces the file at path by content in one step. False when it cannot be written.
bool writeFile(const QString& path, const QByteArray& content) {
  // QSaveFile writes to a temporary file and puts it in place on commit, so an earlier file at
  // path survives every failed return here.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(content) != content.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
}  // namespace

QString MyFunctions::ExportICS(const QStringList& rows, const QString& calendarName,
                               const QString& mode) {
  // Only the file name uses the cleaned text: "Team A/B (U12)" becomes "TeamABU12", while the
  // calendar itself carries the full name.
  QString cleaned = calendarName;
  for (const QChar c :
       {QLatin1Char('/'), QLatin1Char(','), QLatin1Char('('), QLatin1Char(')'), QLatin1Char(' ')})
    cleaned.remove(c);

  const QLatin1Char nl('\n');
  QString ics = QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nX-WR-CALNAME:") +
                escapeLineEnds(calendarName) +
                QStringLiteral("\nPRODID:-//Narvex//Narvex Calendar Export//EN\nMETHOD:PUBLISH\n");
  for (const QString& row : rows) {
    // Short rows are padded to seven fields below, so that f[0] to f[6] can be read without a
    // range check; further fields are ignored.
    QStringList f = row.split(QLatin1Char('\t'));
    while (f.size() < 7) f.append(QString());
    QString title = f[2];
    if (f[5].compare(QLatin1String("Training"), Qt::CaseInsensitive) == 0)
      title = f[5] + QStringLiteral(": ") + f[2];
    const QString start = TransformICS(f[0]);
    const QString end = f[1].isEmpty() ? QString() : TransformICS(f[1]);
    // The start is required and the end may be empty, but an end that is present must be readable.
    // One bad date abandons the whole export before anything is saved.
    if (start.isEmpty() || (!f[1].isEmpty() && end.isEmpty())) {
      Dialogs::plain(QStringLiteral("Ooops - dieses Datum kann ich nicht lesen: ") +
                     (start.isEmpty() ? f[0] : f[1]));
      return {};
    }
    // The stamp is in UTC, marked by the "Z"; the start and end of a timed event are written as
    // Berlin local time instead.
    const QString stamp =
        Clock::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QLatin1Char('Z');
    ics += QStringLiteral("BEGIN:VEVENT\nUID:") + escapeLineEnds(f[6]) + nl;
    ics += QStringLiteral("LOCATION:") + escapeLineEnds(f[3]) + nl;
    ics += QStringLiteral("SEQUENCE:1\nSUMMARY:") + escapeLineEnds(title) + nl;
    // The property name is added before folding, so its 12 characters count towards the first 75.
    ics += WordWrapICS(QStringLiteral("DESCRIPTION:") + f[4]) + nl;
    ics += QStringLiteral("CLASS:PUBLIC\n");
    if (!f[1].isEmpty()) {
      ics += QStringLiteral("DTSTART;TZID=Europe/Berlin:") + start + nl;
      ics += QStringLiteral("DTEND;TZID=Europe/Berlin:") + end + nl;
    } else {
      ics += QStringLiteral("DTSTART;VALUE=DATE:") + start + nl;
    }
    ics += QStringLiteral("DTSTAMP:") + stamp + nl;
    ics += QStringLiteral("END:VEVENT\n");
  }
  ics += QStringLiteral("END:VCALENDAR");

  if (mode.compare(QLatin1String("Export"), Qt::CaseInsensitive) == 0) {
    ExportTextdatei(ics, cleaned + QStringLiteral(".ics"));
    // The name comes back whether or not a file was written; ExportTextdatei shows its own
    // message.
    return cleaned;
  }
  if (mode.compare(QLatin1String("Stream"), Qt::CaseInsensitive) == 0) {
    Dialogs::plain(QStringLiteral("Hoppla - noch zu programmieren (Kalenderexport als Abo)"));
    return {};
  }
  Dialogs::plain(QStringLiteral("Ooops - diese Wahl kenne ich nicht: ") + mode);
  return {};
}

void MyFunctions::ExportRS2CSV(Query& query, const QString& title) {
  // A slash would act as a folder separator in the file name: "U12/U14" gives "TP U12-U14.txt".
  // The same text also becomes the first line of the file.
  const QString proposed = QStringLiteral("TP ") +
                           QString(title).replace(QLatin1Char('/'), QLatin1Char('-')) +
                           QStringLiteral(".txt");
  const QString path = FileDialogs::getSaveFileName(proposed, QStringLiteral("text/plain"));
  // Asked before the first step, so a cancelled dialog leaves the query unread.
  if (path.isEmpty()) return;

  const QLatin1Char tab('\t');
  const QLatin1Char nl('\n');
  QString text = proposed + nl + nl;
  QStringList header;
  for (const QString& name : query.columnNames())
    header << (name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1));
  text += header.join(tab) + nl;
  while (query.next()) {
    QStringList cells;
    for (int i = 0; i < query.columnCount(); ++i)
      cells << (query.isNull(i) ? QString() : query.value(i).toString().trimmed());
    text += cells.join(tab) + nl;
  }
  // Tested before writing, so a read that breaks off midway does not replace the chosen file with
  // a partial table.
  if (query.hasError()) {
    reportQueryError(query.error());
    return;
  }
  if (!writeFile(path, text.toUtf8())) Dialogs::plain(kCannotWrite);
}

void MyFunctions::ExportTextdatei(const QString& content, const QString& proposedName) {
  const QString path = FileDialogs::getSaveFileName(proposedName, QStringLiteral("text/plain"));
  // An empty path skips writeFile and shows the same message as a failed write.
  if (path.isEmpty() || !writeFile(path, content.toUtf8())) Dialogs::plain(kCannotWrite);
}

// Single-digit parts are padded: "2024-3-9 18:5:0" becomes "20240309T180500".
QString MyFunctions::TransformICS(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2})(?: (\\d{1,2}):(\\d{1,2}):(\\d{1,2}))?$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return {};
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const QTime time = m.capturedLength(4) > 0 ? QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                                                     m.captured(6).toInt())
                                             : QTime(0, 0);
  // The pattern checks only the shape; this refuses values such as month 13 or hour 25.
  if (!date.isValid() || !time.isValid()) return {};
  const QString day = QString::number(date.year()) + date.toString(QStringLiteral("MMdd"));
  if (text.size() <= 8) return day;
  return day + QLatin1Char('T') + time.toString(QStringLiteral("HHmmss"));
}

QString MyFunctions::WordWrapICS(const QString& line) {
  // Folded by characters, never inside one: work on code points.
  QList<uint> chars = escapeLineEnds(line).toUcs4();
  // fold is a position in the growing list, inserted characters included. With 160 characters,
  // breaks go in at 75 and 150: the first line holds 75 characters, the next a blank and 73, the
  // last a blank and 12. Exactly 75 characters stay on one line.
  qsizetype fold = 75;
  while (chars.size() > fold) {
    // Both go in at the same position, the blank first, so the line end lands before it. The
    // leading blank marks a continuation line in iCalendar.
    chars.insert(fold, uint(' '));
    chars.insert(fold, uint('\n'));
    fold += 75;
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
}

// ---------------------------------------------------------------- list, picture and text

QVariantMap MyFunctions::ArrDiscovery(const QList<qint64>& values) {
  QVariantMap result;
  // Leaves before first(), which needs an element, and before the mean would divide by zero.
  if (values.isEmpty()) return result;
  // The maximum starts at the first element, so all-negative input gets its true maximum.
  qint64 minimum = values.first();
  qint64 maximum = values.first();
  qint64 sum = 0;
  for (const qint64 v : values) {
    sum += v;
    maximum = std::max(maximum, v);
    minimum = std::min(minimum, v);
  }
  result.insert(QStringLiteral("Min"), minimum);
  result.insert(QStringLiteral("Max"), maximum);
  // Both sides are cast to avoid integer division: 1 and 2 give 1.5.
  result.insert(QStringLiteral("Mid"),
                static_cast<double>(sum) / static_cast<double>(values.size()));
  result.insert(QStringLiteral("Sum"), sum);
  return result;
}

QImage MyFunctions::ImgScale(const QImage& picture, int maxWidth, int maxHeight) {
  if (picture.isNull()) return picture;
  const int w = picture.width();
  const int h = picture.height();
  // Past this test at least one side reaches its limit, so the factor is at most 1. An 800 x 600
  // picture in 400 x 400 takes min(0.5, 0.67) = 0.5 and becomes 400 x 300.
  if (w < maxWidth && h < maxHeight) return picture;
  const double factor =
      std::min(static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h);
  QImage scaled(static_cast<int>(w * factor), static_cast<int>(h * factor),
                QImage::Format_ARGB32_Premultiplied);
  // Sizes are cut to whole pixels, so a very flat picture can lose a side: 1000 x 4 in 100 x 100
  // gives 100 x 0, a null image that cannot be painted on.
  if (scaled.isNull()) return scaled;
  // A new QImage holds undefined pixels, which would show through transparent parts of the
  // picture.
  scaled.fill(Qt::transparent);
  QPainter painter(&scaled);
  painter.drawImage(scaled.rect(), picture, picture.rect());
  return scaled;
}

bool MyFunctions::IsNumber(const QVariant& value) {
  double number = 0;
  bool ok = false;
  if (VariantKinds::isNumber(value)) {
    number = value.toDouble(&ok);
  } else if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
    number = value.toString().toDouble(&ok);
  } else {
    return false;
  }
  if (!ok || !std::isfinite(number)) return false;
  const QString shortest = QString::number(number, 'g', QLocale::FloatingPointShortest);
  // Comparing lengths is enough to refuse extra characters: "012" has 3 against 2 for "12", while
  // "1.5" matches.
  return value.toString().size() == shortest.size();
}

// Position 3 of "0000" set to true gives "00" + "1" + "0". A position below 1 changes nothing; one
// past the end appends the character without padding, so "01" at position 5 gives "011".
QString MyFunctions::SetCBState(bool state, int position, const QString& flags) {
  const QString c = state ? QStringLiteral("1") : QStringLiteral("0");
  if (position < 1) return flags;
  if (position == 1) return c + flags.mid(1);
  if (position == flags.size()) return flags.left(flags.size() - 1) + c;
  return flags.left(position - 1) + c + flags.mid(position);
}

// Not symmetric: the letters of second are looked up in first, and a second word longer than the
// first scores 0. Among words of equal length the earliest is taken.
double MyFunctions::SimilarScore(const QString& first, const QString& second) {
  const auto longestWord = [](const QString& text) {
    QString longest;
    for (const QString& word : text.split(QLatin1Char(' '))) {
      if (word.size() > longest.size()) longest = word;
    }
    return longest;
  };
  QString a = longestWord(first);
  QString b = longestWord(second);
  // Runs before the separators are removed and searches all of first, not just its longest word.
  if (!b.isEmpty() && first.contains(b, Qt::CaseInsensitive)) return 100;
  static const QRegularExpression separators(QStringLiteral("[/.\\-]"));
  a.remove(separators);
  b.remove(separators);
  const qsizetype length = b.size();
  // Nothing left to compare (two empty texts, or only separators): no similarity.
  if (length == 0 || a.size() < length) return 0;
  // Each letter of b earns length minus the distance between its place and its first occurrence in
  // a, so a full match sums to length squared. "Hallo" against "Halle" earns 5 + 5 + 5 + 4 + 0 =
  // 19 of 25, a score of 76; the second "l" loses a point because the search restarts at the
  // front.
  qsizetype sum = 0;
  for (qsizetype i = 1; i <= length; ++i) {
    const qsizetype found = a.indexOf(b.at(i - 1), 0, Qt::CaseInsensitive);
    if (found < 0) continue;
    const qsizetype distance = std::abs(found + 1 - i);
    if (distance <= length) sum += length - distance;
  }
  return std::floor(static_cast<double>(sum) / static_cast<double>(length * length) * 100.0 + 0.5);
}

#include "core/model/NarvexImport.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/app/Transaction.h"
#include "core/model/InsertStatement.h"
#include "core/model/ModelValue.h"
#include "core/text/Paragraphs.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
using ImportPart = StoryTables::ProjectTable;

// In the order of import: the project row first, then its child tables.
const std::span<const ImportPart> kParts = StoryTables::projectTables();

const QString kKey = QStringLiteral("id");
const QString kProject = QStringLiteral("Narvex_id");
const QString kReading = QStringLiteral("Reading the file ...");

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

ImportResult failed() { return {ImportResult::Status::Failed, 0}; }

void formatError() {
  Dialogs::plain(QStringLiteral("Ooops - the format of the input file is not correct!"));
}

void sizeError() {
  Dialogs::plain(QStringLiteral("The input file is too large: an export file may hold at most "
                                "%1 MB.")
                     .arg(NarvexImport::maxFileBytes / (1024 * 1024)));
}

void partError(const ImportPart& part) {
  Globals::MsgBox(QStringLiteral("Error while importing"), QLatin1String(part.importError));
}

// One row to insert: the table's own column names with the values bound to them.
struct Insert {
  QStringList columns;
  QVariantList values;
};

struct CheckedPart {
  const ImportPart* part = nullptr;
  QList<Insert> rows;
};

// The column names of a table as the database spells them.
bool tableColumns(Db& db, const QString& table, QStringList& columns) {
  Query q =
      db.query(QStringLiteral("PRAGMA table_info(%1)").arg(InsertStatement::quotedName(table)));
  while (q.isValid() && q.next()) columns << q.value(QStringLiteral("name")).toString();
  if (q.failed()) {
    reportQueryError(q.error());
    return false;
  }
  return !columns.isEmpty();
}

// Checks one part's statements, taken apart, against its table: the table must be the
// part's own, every column must exist there and stand once, and the key id must be NULL
// (the database assigns it).
bool checkPart(Db& db, const ImportPart& part, const QList<InsertStatement::Parsed>& statements,
               CheckedPart& out) {
  const QString table = QLatin1String(part.table);
  if (table == QLatin1String("Narvex") && statements.size() != 1) return false;
  QStringList known;
  if (!tableColumns(db, table, known)) return false;
  out.part = &part;
  for (const auto& statement : statements) {
    if (!sameName(statement.table, table)) return false;
    Insert row;
    for (int i = 0; i < statement.columns.size(); ++i) {
      const QString& name = statement.columns.at(i);
      const auto column = std::find_if(known.cbegin(), known.cend(),
                                       [&](const QString& k) { return sameName(k, name); });
      if (column == known.cend()) return false;
      const bool seen = std::any_of(row.columns.cbegin(), row.columns.cend(),
                                    [&](const QString& c) { return sameName(c, *column); });
      if (seen) return false;
      row.columns << *column;
      row.values << statement.values.at(i);
    }
    const qsizetype key = row.columns.indexOf(kKey);
    if (key >= 0) {
      if (!ModelValue::isNothing(row.values.at(key))) return false;
      row.columns.removeAt(key);
      row.values.removeAt(key);
    }
    out.rows << row;
  }
  return true;
}

OpResult insertRow(Db& db, const QString& table, const Insert& row) {
  QString sql = QStringLiteral("INSERT INTO ") + InsertStatement::quotedName(table);
  if (row.columns.isEmpty()) {
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QStringList names;
    for (const QString& column : row.columns) names << InsertStatement::quotedName(column);
    QStringList marks(row.columns.size(), QStringLiteral("?"));
    sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return runChange(db, sql, row.values);
}

void setValue(Insert& row, const QString& column, const QVariant& value) {
  const qsizetype at = row.columns.indexOf(column);
  if (at >= 0) {
    row.values[at] = value;
  } else {
    row.columns << column;
    row.values << value;
  }
}

bool isDecimal(const QString& text) {
  if (text.isEmpty() || text.size() > 18) return false;
  return std::all_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Writes the checked parts as one new project; on failure rolls everything back and
// shows the database's message. The file has passed every check by then, so the
// failure is the database's (read-only, full, locked), never the file's.
// The longest paragraph of the texts the parts hold.
qsizetype longestParagraph(const QList<CheckedPart>& parts) {
  qsizetype longest = 0;
  for (const CheckedPart& checked : parts)
    for (const Insert& row : checked.rows)
      for (const QVariant& value : row.values)
        if (value.typeId() == QMetaType::QString)
          longest = std::max(longest, Paragraphs::longest(value.toString()));
  return longest;
}

// Writes the checked parts as one new project in one transaction; newId is the project's.
// Runs aside (core/app/Busy.h): it shows nothing.
OpResult writeParts(Db& db, QList<CheckedPart>& parts, qint64& newId) {
  Transaction transaction(db);
  OpResult written =
      transaction.begin() ? OpResult::success() : OpResult::failure(transaction.error());
  QHash<qint64, qint64> rowByThroughline;
  for (CheckedPart& checked : parts) {
    if (!written) break;
    const QString table = QLatin1String(checked.part->table);
    const bool project = table == QLatin1String("Narvex");
    for (Insert& row : checked.rows) {
      if (!project) setValue(row, kProject, newId);
      if (table == QLatin1String("StoryWeaving")) {
        const qsizetype at = row.columns.indexOf(QStringLiteral("pattern"));
        if (at >= 0 && !ModelValue::isNothing(row.values.at(at))) {
          row.values[at] = NarvexImport::rewriteWeaving(ModelValue::textForm(row.values.at(at)),
                                                        rowByThroughline);
        }
      }
      written = insertRow(db, table, row);
      if (!written) break;
      if (project) newId = db.lastInsertId();
      if (table == QLatin1String("StoryDevelopment")) {
        const qsizetype at = row.columns.indexOf(QStringLiteral("Throughline_id"));
        if (at >= 0) {
          const qint64 throughline = ModelValue::intValue(row.values.at(at));
          if (!rowByThroughline.contains(throughline))
            rowByThroughline.insert(throughline, db.lastInsertId());
        }
      }
    }
  }
  if (written && !transaction.commit()) written = OpResult::failure(transaction.error());
  if (!written) transaction.rollback();
  return written;
}

ImportResult write(Db& db, QList<CheckedPart>& parts) {
  // The rows of a large file and their commit take seconds, the commit in one call.
  qint64 newId = 0;
  OpResult written = OpResult::success();
  qsizetype longest = 0;
  Busy::aside(QStringLiteral("Adding the project ..."), [&] {
    written = writeParts(db, parts, newId);
    if (written) longest = longestParagraph(parts);
  });
  if (!written) {
    // One message: what went wrong, with the database's own reason in it.
    Globals::MsgBox(QStringLiteral("Error while importing"),
                    QStringLiteral("The database cannot be written (%1), so Narvex was NOT "
                                   "imported. The file itself is sound.")
                        .arg(written.message()));
    return failed();
  }
  Dialogs::success(QStringLiteral("Success: Narvex was imported!"),
                   QStringLiteral("Have fun writing :)"));
  if (longest > Paragraphs::kMax) {
    // Imported as they are: the text areas show them with line breaks added, the one-line
    // fields a value longer than they take with its start only. A one-line value is one
    // paragraph, so a long one is told of here too.
    MessageDialog dialog;
    dialog.icon = MessageDialog::Icon::Caution;
    dialog.Message = QStringLiteral(
                         "Some texts of the imported project have a paragraph of more than %1 "
                         "characters.")
                         .arg(Paragraphs::maxText());
    dialog.Explanation = QStringLiteral(
        "They were imported as they are. A text area shows such a text with line breaks "
        "added and takes no change to it until you let Narvex add these line breaks; a "
        "one-line field shows a value longer than it takes with its start only and takes no "
        "change to it until you let Narvex cut it to that start. Type into it to be asked.");
    dialog.ShowModal();
  }
  return {ImportResult::Status::Imported, newId};
}
}  // namespace

QString NarvexImport::rewriteWeaving(const QString& pattern,
                                     const QHash<qint64, qint64>& rowByThroughline) {
  QStringList tokens;
  for (const QString& token : pattern.split(QLatin1Char('-'))) {
    const QStringList fields = token.split(QLatin1Char(':'));
    if (fields.size() != 3 || !std::all_of(fields.cbegin(), fields.cend(), isDecimal)) continue;
    const qint64 throughline = fields.at(1).toLongLong();
    const qint64 card = fields.at(2).toLongLong();
    if (throughline < 1 || throughline > 4 || card < 0 || card > 6) continue;
    const auto row = rowByThroughline.constFind(throughline);
    if (row == rowByThroughline.cend()) continue;
    tokens << QStringLiteral("%1:%2:%3").arg(*row).arg(throughline).arg(card);
  }
  return tokens.join(QLatin1Char('-'));
}

ImportResult NarvexImport::importFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Dialogs::plain(QStringLiteral("Ooops - the input file could not be read!"));
    return failed();
  }
  // One byte more than allowed is enough to refuse a file that is too large.
  QByteArray bytes;
  Busy::aside(kReading, [&] { bytes = file.read(maxFileBytes + 1); });
  return importBytes(std::move(bytes));
}

// Peak memory stays a few times the file size: the bytes are released once parsed, the
// document once each part's text is taken out, each text once it is taken apart. The
// JSON reader refuses text that is not valid UTF-8; an escaped lone surrogate is refused
// alike.
ImportResult NarvexImport::importBytes(QByteArray bytes) {
  if (bytes.size() > maxFileBytes) {
    sizeError();
    return failed();
  }
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QJsonParseError parseError;
  QJsonDocument document;
  Busy::aside(kReading, [&] {
    document = QJsonDocument::fromJson(bytes, &parseError);
    bytes = QByteArray();
  });
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
    formatError();
    return failed();
  }
  struct PartText {
    const ImportPart* part;
    QJsonValue value;
  };
  QList<PartText> texts;
  {
    const QJsonObject object = document.object();
    document = QJsonDocument();
    if (!object.contains(QStringLiteral("Narvex"))) {
      Globals::MsgBox(QStringLiteral("Couldn't find the data for the Narvex!"),
                      QStringLiteral("Narvex was NOT imported."));
      return failed();
    }
    for (const ImportPart& part : kParts) {
      const QString key = QLatin1String(part.key);
      if (object.contains(key)) texts.append({&part, object.value(key)});
    }
  }
  Db* db = Globals::db.get();
  if (!db || !db->isOpen()) {
    reportChangeError(QStringLiteral("database is not open"));
    return failed();
  }
  // Check the whole file before anything is written. Each part is taken apart aside (a
  // part of megabytes takes a while) and then checked against its table; its text is
  // released once it is taken apart.
  QList<CheckedPart> parts;
  for (PartText& entry : texts) {
    const bool isText = entry.value.isString();
    // An escaped half of a surrogate pair ("\uD800") stands for no character, as invalid
    // UTF-8 does; the database would store it as "?".
    bool valid = true;
    bool parsed = false;
    QList<InsertStatement::Parsed> statements;
    Busy::aside(QStringLiteral("Checking the file ..."), [&] {
      QString text = isText ? entry.value.toString() : QString();
      entry.value = QJsonValue();
      valid = QStringView(text).isValidUtf16();
      parsed = valid && isText && InsertStatement::parse(text, statements).ok();
    });
    if (!valid) {
      formatError();
      return failed();
    }
    CheckedPart checked;
    if (!parsed || !checkPart(*db, *entry.part, statements, checked)) {
      partError(*entry.part);
      return failed();
    }
    parts << checked;
  }
  return write(*db, parts);
}

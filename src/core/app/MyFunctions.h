#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "core/app/Dialogs.h"

class Query;

// The shared helper operations. Stateless; the one instance is Globals::mf.
class MyFunctions final {
public:
  // Message dialogs (all through the message service).
  const DialogButton* MsgDlg(MessageDialog& dialog, const QString& actionCaption,
                             const QString& alternateCaption, const QString& message,
                             const QString& explanation);
  bool Alert(const QString& message, const QString& explanation, const QString& actionCaption);

  // Removes the markup of an HTML text (tags on one line; see the implementation).
  static QString StripHTML(const QString& text);

  // Find-or-insert: the id column of the last row the SELECT finds, else the id of the
  // row the INSERT makes. 0 after a failed SELECT, -1 after a failed INSERT.
  qint64 DBGetID(const QString& selectSql, const QString& insertSql, const QVariantList& values,
                 const QString& idColumn);
  // "UPDATE" when the SELECT finds a row, "INSERT" when not, empty after a failure.
  QString CheckInsertUpdate(const QString& selectSql, const QVariantList& values);

  // ---- Date and web helpers

  // The body of the page at url as UTF-8 text; empty when nothing came back. Only http
  // and https addresses are fetched; https uses TLS 1.2 or later with peer and host
  // verification against the CA file of the settings (Update/CaFile) when one is set,
  // else the system's. Waits at most 30 seconds.
  QString GetHTML(const QString& url);
  // In the month of monthDate, the same occurrence of the same weekday as patternDate has
  // in its own month. monthDate is set to the first day of its month. A fifth occurrence
  // the month lacks runs into the next month.
  QDateTime GetNthWeekdayOfMonth(const QDateTime& patternDate, QDateTime& monthDate);
  // Which occurrence of its weekday date is within its month (1 to 5); 0 when none.
  int GetNthWeekOfMonth(const QDateTime& date);
  // True when the test host of the settings (Network/TestHost, a plain http address as
  // shipped) answers a HEAD request within one second; any status counts.
  bool IsConnected();
  // True when text has the shape of a day-first date with dots (dd.mm.yyyy); the other
  // characters are not checked.
  static bool IsDate(const QString& text);
  // "yyyy-mm-dd" <-> "dd.mm.yyyy" (a two-digit year gains "20"); empty for other shapes.
  static QString TransformDate(const QString& text);
  // Blocks the calling thread for the given number of ticks (1/60 s); the event loop does
  // not run meanwhile.
  static void Wait(qint64 ticks);

  // ---- Calendar and data export helpers

  // Builds an iCalendar text from tab-separated event rows (start, end, title, place,
  // description, kind, uid). Mode "Export" saves it through the save dialog and returns
  // the calendar name cleaned for use as a file name; other modes write nothing and
  // return an empty text.
  QString ExportICS(const QStringList& rows, const QString& calendarName, const QString& mode);
  // Saves the rows of query (from its next step to its end) as tab-separated text to a
  // file the user chooses. The query must have been run and not yet stepped.
  void ExportRS2CSV(Query& query, const QString& title);
  // Saves content unchanged (UTF-8) to a file the user chooses.
  void ExportTextdatei(const QString& content, const QString& proposedName);
  // An SQL date or date-time as an iCalendar date (texts of at most 8 characters) or
  // date-time. Empty when the text is not such a date.
  static QString TransformICS(const QString& text);
  // Escapes the line ends of one content line and folds it at 75 characters.
  static QString WordWrapICS(const QString& line);

  // ---- List, picture and text helpers

  // "Min", "Max", "Mid" (mean) and "Sum" of values; empty for no values.
  static QVariantMap ArrDiscovery(const QList<qint64>& values);
  // picture shrunk proportionally to fit maxWidth x maxHeight; the same picture when it
  // already fits (never enlarged); a null picture for a null picture.
  static QImage ImgScale(const QImage& picture, int maxWidth, int maxHeight);
  // True when value is a number written as its shortest text would be ("012", "1.50",
  // "+5" and "5." are not).
  static bool IsNumber(const QVariant& value);
  // flags with the character at position (1-based) set to "1" or "0".
  static QString SetCBState(bool state, int position, const QString& flags);
  // How far the longest word of second is found in the longest word of first, 0 to 100.
  static double SimilarScore(const QString& first, const QString& second);
};

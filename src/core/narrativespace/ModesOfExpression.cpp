/*
 * Reads and writes the rows that tie a story's throughlines to modes of expression, and builds the
 * help request that fits the state of the two pickers. The database functions first ask dbReady
 * and hand it the reporter for their kind of error, one for reads and one for changes. Reads look
 * for a failure after their loop, because the end of the loop alone doesn't tell a failed query
 * from an empty result. Nothing is kept here between calls.
 */
#include "core/narrativespace/ModesOfExpression.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/ProjectRows.h"

namespace {

// A caller must return on false, since the lines after the check dereference Globals::db.
bool dbReady(void (*report)(const QString&)) {
  if (Globals::db) return true;
  report(QStringLiteral("database is not open"));
  return false;
}
}  // namespace

QList<ModesOfExpression::ListRow> ModesOfExpression::ListTLMOE(qint64 storyId) {
  QList<ListRow> rows;
  if (!dbReady(reportQueryError)) return rows;
  // The inner joins leave out a row whose throughline or mode id has no match. The aliases TL and
  // MOE keep the two caption columns apart when they are read by name.
  Query q = Globals::db->query(
      QStringLiteral(
          "SELECT \"StorySGTLMOE\".\"id\", \"Throughline\".\"caption\" AS TL, "
          "\"ModeOfExpression\".\"caption\" AS MOE FROM \"Throughline\" INNER JOIN "
          "\"StorySGTLMOE\" ON \"Throughline\".\"id\" = \"StorySGTLMOE\".\"Throughline_id\" "
          "INNER JOIN \"ModeOfExpression\" ON \"ModeOfExpression\".\"id\" = "
          "\"StorySGTLMOE\".\"ModeOfExpression_id\" WHERE \"StorySGTLMOE\".\"Narvex_id\" = ? "
          "ORDER BY \"Throughline\".\"order\""),
      {storyId});
  while (q.next()) {
    rows.append({q.value(QStringLiteral("id")).toLongLong(),
                 q.value(QStringLiteral("MOE")).toString() + QStringLiteral(": ") +
                     q.value(QStringLiteral("TL")).toString()});
  }
  if (q.failed()) reportQueryError(q.error());
  return rows;
}

std::optional<std::pair<qint64, qint64>> ModesOfExpression::ReadTLMOE(qint64 rowId) {
  if (!dbReady(reportQueryError)) return std::nullopt;
  Query q = Globals::db->query(QStringLiteral("SELECT * FROM StorySGTLMOE WHERE id=?"), {rowId});
  std::optional<std::pair<qint64, qint64>> found;
  while (q.next()) {
    found = std::pair{q.value(QStringLiteral("ModeOfExpression_id")).toLongLong(),
                      q.value(QStringLiteral("Throughline_id")).toLongLong()};
  }
  // A pair read before the failure is dropped, so the caller gets either a complete answer or
  // nothing.
  if (q.failed()) {
    reportQueryError(q.error());
    return std::nullopt;
  }
  return found;
}

std::optional<qint64> ModesOfExpression::InUseTLMOE(qint64 storyId, qint64 throughline, qint64 mode,
                                                    bool* stoppedByLock) {
  // Cleared before the first return, so the flag is also defined when the database is not open.
  if (stoppedByLock) *stoppedByLock = false;
  if (!dbReady(reportQueryError)) return std::nullopt;
  Query q = Globals::db->query(
      QStringLiteral("SELECT * FROM StorySGTLMOE WHERE Throughline_id=? AND Narvex_id=?"),
      {throughline, storyId});
  qint64 answer = kFree;
  // No row leaves kFree. With mode 3 stored, asking for 3 gives kSameMode and asking for 2 gives
  // kOtherMode; if there are several rows, the last one read decides.
  while (q.next())
    answer = q.value(QStringLiteral("ModeOfExpression_id")).toLongLong() == mode ? kSameMode
                                                                                 : kOtherMode;
  if (q.failed()) {
    // The flag only adds the cause for the caller; a lock is still reported and still gives no
    // answer, so it can't be taken for kFree.
    if (stoppedByLock) *stoppedByLock = DbReads::isLocked(q.error());
    reportQueryError(q.error());
    return std::nullopt;
  }
  return answer;
}

namespace {
// A change of the story's rows, made only while the story's row exists.
bool storyChange(qint64 storyId, const QString& sql, const QVariantList& values) {
  // storyId goes in on its own for the check of the story's row, besides its place among the bound
  // values. The caller must have passed dbReady first.
  return ProjectRows::change(*Globals::db, storyId, sql, values).reported().ok();
}
}  // namespace

bool ModesOfExpression::InsertTLMOE(qint64 storyId, qint64 throughline, qint64 mode) {
  if (!dbReady(reportChangeError)) return false;
  return storyChange(storyId,
                     QStringLiteral("INSERT INTO StorySGTLMOE (id, Throughline_id, "
                                    "ModeOfExpression_id, Narvex_id) VALUES (NULL, ?, ?, ?)"),
                     {throughline, mode, storyId});
}

bool ModesOfExpression::UpdateTLMOE(qint64 storyId, qint64 throughline, qint64 mode) {
  if (!dbReady(reportChangeError)) return false;
  // The throughline is bound twice, once for SET and once for WHERE, so it keeps its value and
  // only the mode changes. The values must stay in the order of the question marks.
  return storyChange(storyId,
                     QStringLiteral("UPDATE StorySGTLMOE SET Throughline_id=?, "
                                    "ModeOfExpression_id=? WHERE Narvex_id=? AND Throughline_id=?"),
                     {throughline, mode, storyId, throughline});
}

HelpRequestPtr ModesOfExpression::DisplayHelpBoth(const QString& key) {
  return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("MOE")},
                          {QStringLiteral("Table"), QStringLiteral("ThroughlineMOE")},
                          {QStringLiteral("Fld"), QStringLiteral("content")},
                          {QStringLiteral("FieldVal"), key}});
}

HelpRequestPtr ModesOfExpression::HelpFor(int modeRow, const QString& modeText, int throughlineRow,
                                          const QString& throughlineText) {
  // Row 0, or a negative row, counts as nothing chosen, and its text is then not used.
  const bool mode = modeRow >= 1 && modeRow <= 4;
  const bool throughline = throughlineRow >= 1 && throughlineRow <= 4;
  if (mode && throughline) {
    const qsizetype blank = modeText.indexOf(QLatin1Char(' '));
    const QString first = blank < 0 ? modeText : modeText.left(blank);
    // The key joins the first word of the mode and the throughline text without its last 12
    // characters: "Comedy" and "Main Character Throughline" give "Comedy - Main Character". qMax
    // is needed because left() returns the whole string for a negative length, so a text shorter
    // than 12 characters would otherwise come back uncut.
    return DisplayHelpBoth(first + QStringLiteral(" - ") +
                           throughlineText.left(qMax(qsizetype(0), throughlineText.size() - 12)));
  }
  // With one picker set, its whole text is the key; the shortening above is for pairs only.
  if (mode)
    return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("MOE")},
                            {QStringLiteral("Table"), QStringLiteral("ModeOfExpression")},
                            {QStringLiteral("Fld"), QStringLiteral("content")},
                            {QStringLiteral("FieldVal"), modeText}});
  if (throughline)
    return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Throughline")},
                            {QStringLiteral("FieldVal"), throughlineText}});
  return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                          {QStringLiteral("FieldVal"), QStringLiteral("SGNarrativeSpace")}});
}

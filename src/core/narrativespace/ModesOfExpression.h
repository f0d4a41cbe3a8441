#pragma once

#include "core/pages/HelpRequest.h"

#include <QList>
#include <QString>

#include <optional>

// The story's mode of expression per throughline (table StorySGTLMOE) and the help
// requests of the two pickers. The picker rows 1 to 4 are the ids of the modes and of the
// throughlines; row 0 means nothing is chosen.
namespace ModesOfExpression {

// What InUseTLMOE answers.
inline constexpr qint64 kFree = 0;
inline constexpr qint64 kOtherMode = 10;
inline constexpr qint64 kSameMode = 11;

struct ListRow {
  qint64 id = 0;
  QString text;  // mode caption, ": ", throughline caption
};

// The story's pairs in the throughlines' display order; what was read before a failure
// ("Error: " shown) otherwise.
QList<ListRow> ListTLMOE(qint64 storyId);
// The mode and throughline ids of a stored pair; nothing when the row is missing or the
// query failed ("Error: " shown).
std::optional<std::pair<qint64, qint64>> ReadTLMOE(qint64 rowId);
// kFree, kOtherMode or kSameMode for the story's row of the throughline; nothing (after
// "Error: ") when the query failed, so that the caller adds nothing. stoppedByLock, when given,
// tells whether another program's lock stopped the query (reported as a read that waits).
std::optional<qint64> InUseTLMOE(qint64 storyId, qint64 throughline, qint64 mode,
                                 bool* stoppedByLock = nullptr);
// Insert and update, only while the story's row exists; false after "DB Error: " or after
// saying that the story no longer exists.
bool InsertTLMOE(qint64 storyId, qint64 throughline, qint64 mode);
bool UpdateTLMOE(qint64 storyId, qint64 throughline, qint64 mode);

// The help request of a mode-and-throughline pair ("MOE" from ThroughlineMOE).
HelpRequestPtr DisplayHelpBoth(const QString& key);
// The help request that fits the two pickers' rows and texts.
HelpRequestPtr HelpFor(int modeRow, const QString& modeText, int throughlineRow,
                       const QString& throughlineText);

}  // namespace ModesOfExpression

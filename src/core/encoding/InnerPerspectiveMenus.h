#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class Db;

// The catalogue rows behind an act card's inner perspective (domains, their concerns and the
// concerns' issues) and the check of a domain against the project's other throughlines.
// Each query reports its own failure ("Error: ") and says so in its result.
namespace InnerPerspectiveMenus {
struct MenuRow {
  QString caption;
  qint64 id = 0;
};
// The rows read, in id order, and whether the query ran to its end (rows read before a
// failure are kept).
struct Rows {
  QList<MenuRow> rows;
  bool ok = true;
};
// "SELECT * FROM StoryProblemClass ORDER BY id".
Rows domains(Db& db);
// The concerns of a domain (its StoryProblemClass id).
Rows concerns(Db& db, qint64 domainId);
// The issues of a concern; a null tag (the placeholder row) finds none.
Rows issues(Db& db, const QVariant& concernId);

// The verdict on a domain row for a throughline of the project. A domain row that another
// throughline stores is in use (that throughline's caption); otherwise a throughline that
// stores another domain is changing it; otherwise the row is free. Of several rows of one
// throughline only the oldest counts, as on the board.
struct DomainCheck {
  enum class Verdict { Free, Changed, InUse, Failed };
  Verdict verdict = Verdict::Free;
  QString caption;  // the throughline that uses the domain (InUse)
  // "" (free), "CHANGED" or the caption.
  QString text() const;
};
// held: the Domains the open project holds changed but not stored yet, by throughline 1 to
// 4; they count in place of the stored ones.
DomainCheck checkDomain(Db& db, qint64 narvexId, int throughline, int domainRow,
                        const std::array<std::optional<qint64>, 4>& held = {});

// The concern pattern of a confirmed change of domain: the act's concern row, 0 for the
// other acts ("0-3-0-0" for act 1 with row 3).
QString actOnlyPattern(int idx, int concernRow);
}  // namespace InnerPerspectiveMenus

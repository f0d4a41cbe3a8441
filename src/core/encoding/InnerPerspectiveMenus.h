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
// The concerns of a domain (its StoryProblemClass id). The catalogue's concerns and issues are
// read whole, once, and kept (Db::catalogue): a menu filled again reads nothing.
Rows concerns(Db& db, qint64 domainId);
// The issues of a concern; a null tag (the placeholder row) finds none.
Rows issues(Db& db, const QVariant& concernId);

// The verdict on a domain row for a throughline of the project. A domain row that another
// throughline holds is in use (that throughline's caption); otherwise a throughline that holds
// another domain is changing it; otherwise the row is free. A caption that another program's
// lock keeps from being read is the throughline's shipped name; any other failed read of it is
// Failed (after "Error: ").
struct DomainCheck {
  enum class Verdict { Free, Changed, InUse, Failed };
  Verdict verdict = Verdict::Free;
  QString caption;  // the throughline that uses the domain (InUse)
  // "" (free), "CHANGED" or the caption.
  QString text() const;
};
// domains: the domain row each throughline 1 to 4 of the open project holds (stored, or changed
// and waiting to be stored), 0 for none. The captions come from the catalogue kept in memory.
DomainCheck checkDomain(Db& db, int throughline, int domainRow,
                        const std::array<qint64, 4>& domains);

// The concern pattern of a confirmed change of domain: the act's concern row, 0 for the
// other acts ("0-3-0-0" for act 1 with row 3).
QString actOnlyPattern(int idx, int concernRow);
}  // namespace InnerPerspectiveMenus

#include "core/encoding/InnerPerspectiveMenus.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"

#include <QMap>
#include <QStringList>

#include <array>

namespace {
// The rows of a catalogue table whose parent column holds the parent id (every row when the
// column is empty), in id order; the table is read once and kept.
InnerPerspectiveMenus::Rows readRows(Db& db, const QString& sql, const QString& parentColumn = {},
                                     const QVariant& parent = {}) {
  InnerPerspectiveMenus::Rows result;
  const CatalogueRows read = db.catalogue(sql);
  for (qsizetype i = 0; i < read.rows.size(); ++i) {
    if (!parentColumn.isEmpty() &&
        (parent.isNull() || read.value(i, parentColumn).toLongLong() != parent.toLongLong()))
      continue;
    result.rows.append({read.value(i, QStringLiteral("caption")).toString(),
                        read.value(i, QStringLiteral("id")).toLongLong()});
  }
  if (!read.ok) {
    reportQueryError(read.error);
    result.ok = false;
  }
  return result;
}

// The throughlines' names as the catalogue ships them.
QString throughlineName(int throughline) {
  static const std::array<const char*, 4> names{
      "Main Character Throughline", "Overall Story Throughline", "Impact Character Throughline",
      "Relationship Story Throughline"};
  return throughline >= 1 && throughline <= 4 ? QLatin1String(names.at(size_t(throughline - 1)))
                                              : QStringLiteral("another throughline");
}
}  // namespace

InnerPerspectiveMenus::Rows InnerPerspectiveMenus::domains(Db& db) {
  return readRows(db, QStringLiteral("SELECT * FROM StoryProblemClass ORDER BY id"));
}

InnerPerspectiveMenus::Rows InnerPerspectiveMenus::concerns(Db& db, qint64 domainId) {
  return readRows(db,
                  QStringLiteral("SELECT id, caption, StoryProblemClass_id FROM StoryConcern "
                                 "ORDER BY id"),
                  QStringLiteral("StoryProblemClass_id"), domainId);
}

InnerPerspectiveMenus::Rows InnerPerspectiveMenus::issues(Db& db, const QVariant& concernId) {
  return readRows(db,
                  QStringLiteral("SELECT id, caption, StoryConcern_id FROM StoryIssue ORDER BY id"),
                  QStringLiteral("StoryConcern_id"), concernId);
}

QString InnerPerspectiveMenus::DomainCheck::text() const {
  switch (verdict) {
    case Verdict::Changed:
      return QStringLiteral("CHANGED");
    case Verdict::InUse:
      return caption;
    default:
      return {};
  }
}

InnerPerspectiveMenus::DomainCheck InnerPerspectiveMenus::checkDomain(
    Db& db, int throughline, int domainRow, const std::array<qint64, 4>& domains) {
  DomainCheck check;
  for (int tl = 1; tl <= int(domains.size()); ++tl) {
    if (tl == throughline || domainRow < 1 || domains.at(size_t(tl - 1)) != domainRow) continue;
    // The domain is in use whatever the caption reads: a caption that another program's lock
    // keeps from being read is the throughline's shipped name, and the press is answered all
    // the same. Any other failure says so, and nothing is decided on it.
    const CatalogueRows caption =
        db.catalogue(QStringLiteral("SELECT caption FROM Throughline WHERE id=?"), {tl});
    if (!caption.ok && !DbReads::isLocked(caption.error)) {
      reportQueryError(caption.error);
      check.verdict = DomainCheck::Verdict::Failed;
      return check;
    }
    check.verdict = DomainCheck::Verdict::InUse;
    check.caption =
        caption.ok ? caption.value(0, QStringLiteral("caption")).toString() : throughlineName(tl);
    return check;
  }
  const qint64 own = throughline >= 1 && throughline <= int(domains.size())
                         ? domains.at(size_t(throughline - 1))
                         : 0;
  if (own > 0 && own != domainRow) check.verdict = DomainCheck::Verdict::Changed;
  return check;
}

QString InnerPerspectiveMenus::actOnlyPattern(int idx, int concernRow) {
  QStringList parts;
  for (int act = 0; act < 4; ++act) parts << QString::number(act == idx ? concernRow : 0);
  return parts.join(QLatin1Char('-'));
}

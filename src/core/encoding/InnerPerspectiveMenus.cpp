#include "core/encoding/InnerPerspectiveMenus.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"

#include <QMap>
#include <QStringList>

namespace {
InnerPerspectiveMenus::Rows readRows(Db& db, const QString& sql, const QVariantList& values) {
  InnerPerspectiveMenus::Rows result;
  Query q = db.query(sql, values);
  while (q.next())
    result.rows.append({q.value(QStringLiteral("caption")).toString(),
                        q.value(QStringLiteral("id")).toLongLong()});
  if (q.failed()) {
    reportQueryError(q.error());
    result.ok = false;
  }
  return result;
}
}  // namespace

InnerPerspectiveMenus::Rows InnerPerspectiveMenus::domains(Db& db) {
  return readRows(db, QStringLiteral("SELECT * FROM StoryProblemClass ORDER BY id"), {});
}

InnerPerspectiveMenus::Rows InnerPerspectiveMenus::concerns(Db& db, qint64 domainId) {
  return readRows(
      db, QStringLiteral("SELECT * FROM StoryConcern WHERE StoryProblemClass_id=? ORDER BY id"),
      {domainId});
}

InnerPerspectiveMenus::Rows InnerPerspectiveMenus::issues(Db& db, const QVariant& concernId) {
  return readRows(db,
                  QStringLiteral("SELECT * FROM StoryIssue WHERE StoryConcern_id=? ORDER BY id"),
                  {concernId});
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
    Db& db, qint64 narvexId, int throughline, int domainRow,
    const std::array<std::optional<qint64>, 4>& held) {
  Query q = db.query(QStringLiteral("SELECT   \"StoryDevelopment\".*,\n"
                                    "         \"StoryDevelopment\".\"Narvex_id\",\n"
                                    "         \"Throughline\".\"caption\"\n"
                                    "FROM     \"Throughline\" \n"
                                    "INNER JOIN \"StoryDevelopment\"  ON \"Throughline\".\"id\" = "
                                    "\"StoryDevelopment\".\"Throughline_id\" \n"
                                    "WHERE    ( \"StoryDevelopment\".\"Narvex_id\" = ? )"),
                     {narvexId});
  struct Stored {
    qint64 id = 0;
    qint64 domain = 0;
    QString caption;
  };
  // The oldest row of each throughline, by throughline id.
  QMap<qint64, Stored> byThroughline;
  while (q.next()) {
    const qint64 tl = q.value(QStringLiteral("Throughline_id")).toLongLong();
    const qint64 id = q.value(QStringLiteral("id")).toLongLong();
    auto it = byThroughline.find(tl);
    if (it != byThroughline.end() && it->id <= id) continue;
    byThroughline.insert(tl, {id, q.value(QStringLiteral("joDomainIDX")).toLongLong(),
                              q.value(QStringLiteral("caption")).toString()});
  }
  DomainCheck check;
  if (q.failed()) {
    reportQueryError(q.error());
    check.verdict = DomainCheck::Verdict::Failed;
    return check;
  }
  for (qint64 tl = 1; tl <= qint64(held.size()); ++tl) {
    const std::optional<qint64>& domain = held.at(static_cast<size_t>(tl - 1));
    if (!domain) continue;
    auto it = byThroughline.find(tl);
    if (it == byThroughline.end()) {
      // Not stored yet: its caption as the catalogue has it.
      Query caption = db.query(QStringLiteral("SELECT caption FROM Throughline WHERE id=?"), {tl});
      const QString text = caption.next() ? caption.value(0).toString() : QString();
      if (caption.failed()) {
        reportQueryError(caption.error());
        check.verdict = DomainCheck::Verdict::Failed;
        return check;
      }
      it = byThroughline.insert(tl, {0, 0, text});
    }
    it->domain = *domain;
  }
  for (auto it = byThroughline.cbegin(); it != byThroughline.cend(); ++it) {
    if (it.key() != throughline && domainRow >= 1 && it->domain == domainRow) {
      check.verdict = DomainCheck::Verdict::InUse;
      check.caption = it->caption;
      return check;
    }
  }
  const auto own = byThroughline.constFind(throughline);
  if (own != byThroughline.cend() && own->domain > 0 && own->domain != domainRow)
    check.verdict = DomainCheck::Verdict::Changed;
  return check;
}

QString InnerPerspectiveMenus::actOnlyPattern(int idx, int concernRow) {
  QStringList parts;
  for (int act = 0; act < 4; ++act) parts << QString::number(act == idx ? concernRow : 0);
  return parts.join(QLatin1Char('-'));
}

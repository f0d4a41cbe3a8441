/*
 * Reads and inserts rows of the table StoryDevelopment and converts the pattern texts stored in
 * them. Column names given by callers enter a statement only through one allow-list, while values
 * are bound. The pattern functions work on texts and arrays alone and leave storing to the caller.
 * A pattern holds one part per act, joined by "-", with 0 for nothing chosen.
 */
#include "core/encoding/StoryDevelopment.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/ProjectRows.h"
#include "core/app/SqlIdentifier.h"
#include "core/model/PatternPart.h"
#include "core/model/SPPattern.h"

namespace {
const QString kSp = QStringLiteral("sp");
const QString kJo = QStringLiteral("jo");

// The card controls of an act card, in the loader's order.
const QStringList& cardControls() {
  static const QStringList names{QStringLiteral("sp_Headline"), QStringLiteral("sp_Notes"),
                                 QStringLiteral("jo_Headline"), QStringLiteral("jo_Notes")};
  return names;
}

}  // namespace

const QStringList& StoryDevelopment::writableColumns() {
  // Built once, on the first call: sp1Headline, sp1Notes, jo1Headline, jo1Notes and so on up to
  // sp4Notes, then the three pattern and domain columns, 17 names in all. A column missing here
  // cannot be read by name through selectById().
  static const QStringList columns = [] {
    QStringList list;
    for (int act = 1; act <= StoryDevelopment::actCount; ++act) {
      for (const QString& kind : {kSp, kJo}) {
        if (kind == kJo && act == StoryDevelopment::actCount) continue;
        list << kind + QString::number(act) + QStringLiteral("Headline")
             << kind + QString::number(act) + QStringLiteral("Notes");
      }
    }
    list << QStringLiteral("spPattern") << QStringLiteral("joDomainIDX")
         << QStringLiteral("joPSRPattern");
    return list;
  }();
  return columns;
}

namespace {
// The spelling of the allow-list for a column name, empty when it is not on the list.
QString allowed(const QString& column) {
  for (const QString& name : StoryDevelopment::writableColumns())
    if (name.compare(column, Qt::CaseInsensitive) == 0) return name;
  return {};
}

// A stored whole number; text that is not one reads 0.
int storedInt(const QVariant& value) {
  bool ok = false;
  const qlonglong n = value.toLongLong(&ok);
  // The upper bound keeps the cast to int exact. The narrower limits of the menus are applied by
  // the callers.
  if (!ok || n < 0 || n > 1000000) return 0;
  return static_cast<int>(n);
}

// The parts of a stored concern pattern as they stand, one per act at least: a missing part
// is "0".
QStringList actParts(const QString& pattern) {
  // Splitting an empty text would give one empty part and so "-0-0-0"; starting from no parts
  // gives "0-0-0-0". Parts beyond the fourth are kept.
  QStringList parts = pattern.isEmpty() ? QStringList() : pattern.split(QLatin1Char('-'));
  while (parts.size() < StoryDevelopment::actCount) parts << QStringLiteral("0");
  return parts;
}
}  // namespace

QString StoryDevelopment::columnFor(const QString& controlName, int idx) {
  if (idx < 0 || idx >= actCount) return {};
  bool known = false;
  for (const QString& name : cardControls())
    if (name.compare(controlName, Qt::CaseInsensitive) == 0) known = true;
  if (!known) return {};
  const qsizetype bar = controlName.indexOf(QLatin1Char('_'));
  // The act number takes the place of the underscore: "sp_Headline" with idx 1 gives
  // "sp2Headline". "jo_Notes" with idx 3 gives "jo4Notes", which is not on the list and so becomes
  // empty.
  return allowed(controlName.left(bar) + QString::number(idx + 1) + controlName.mid(bar + 1));
}

bool StoryDevelopment::isWritableColumn(const QString& column) {
  return !allowed(column).isEmpty();
}

int StoryDevelopment::listColumnFor(const QString& controlName, int idx) {
  // Asking columnFor() first also rules out the journey of the fourth act, which would otherwise
  // give 8, a column past the seven cards.
  if (columnFor(controlName, idx).isEmpty() ||
      !controlName.contains(QStringLiteral("headline"), Qt::CaseInsensitive))
    return 0;
  return controlName.startsWith(kSp, Qt::CaseInsensitive) ? 2 * idx + 1 : 2 * idx + 2;
}

StoryDevelopment::FieldNames StoryDevelopment::GetSQLFldNames(int idx) {
  FieldNames fields;
  for (const QString& control : cardControls()) {
    // For idx 3 both journey controls have no column, so the result holds two pairs instead of
    // four.
    const QString column = columnFor(control, idx);
    if (!column.isEmpty()) fields.append({control, column});
  }
  return fields;
}

QString StoryDevelopment::ConstructSQLGetData(const FieldNames& fields) {
  QStringList columns;
  for (const auto& field : fields) {
    // Names that are not on the list are dropped here too, so at least one must remain for the
    // statement to be valid; selectById() makes sure of that before it calls.
    const QString column = allowed(field.second);
    if (!column.isEmpty()) columns << quoteIdentifier(column);
  }
  return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM StoryDevelopment WHERE id=?");
}

std::optional<QVariantMap> StoryDevelopment::selectById(Db& db, qint64 id,
                                                        const QStringList& columns) {
  FieldNames fields;
  for (const QString& column : columns)
    if (isWritableColumn(column)) fields.append({column, column});
  // Without a permitted column no query runs, and the caller gets the same empty map as for a
  // missing row.
  if (fields.isEmpty()) return QVariantMap();
  Query q = db.query(ConstructSQLGetData(fields), {id});
  QVariantMap row;
  if (q.next()) {
    for (int i = 0; i < q.columnCount(); ++i) row.insert(q.columnName(i), q.value(i));
  }
  // next() gives false both for no row and for an error, so failed() must be asked before an empty
  // map is returned.
  if (q.failed()) {
    reportQueryError(q.error());
    return std::nullopt;
  }
  return row;
}

std::optional<qint64> StoryDevelopment::selectRowId(Db& db, qint64 narvexId, int throughline) {
  Query find = db.query(
      QStringLiteral("SELECT id FROM StoryDevelopment WHERE Narvex_id=? AND Throughline_id=? "
                     "ORDER BY id LIMIT 1"),
      {narvexId, throughline});
  // A found id is returned at once; only without a row does it matter whether the query failed
  // (nullopt) or found nothing (0).
  if (find.next()) return find.value(0).toLongLong();
  if (find.failed()) {
    reportQueryError(find.error());
    return std::nullopt;
  }
  return 0;
}

qint64 StoryDevelopment::findOrInsert(Db& db, qint64 narvexId, int throughline) {
  if (narvexId < 1 || throughline < 1 || throughline > actCount) return 0;
  const std::optional<qint64> found = selectRowId(db, narvexId, throughline);
  // A failed lookup must not lead to an insert: the row may exist, and the throughline would then
  // get a second one.
  if (!found) return 0;
  if (*found > 0) return *found;
  // Inserted only while the project's row exists.
  if (!ProjectRows::change(db, narvexId,
                           QStringLiteral("INSERT INTO StoryDevelopment (id, Narvex_id, "
                                          "Throughline_id) VALUES (NULL, ?, ?)"),
                           {narvexId, throughline})
           .reported())
    return 0;
  // Read directly after the insert, since a later insert on the same connection would replace the
  // value.
  return db.lastInsertId();
}

StoryDevelopment::InnerPerspective StoryDevelopment::innerPerspective(const QVariant& domainIdx,
                                                                      const QVariant& psrPattern,
                                                                      int domainRows,
                                                                      int concernRows) {
  InnerPerspective found;
  const int domain = storedInt(domainIdx);
  // A domain beyond the menu counts as none, and the concerns then stay 0 even if the pattern
  // holds some: domain 5 with four rows gives 0 and four zeros.
  found.domainIdx = domain <= domainRows ? domain : 0;
  // Concern rows belong to the stored domain: without one, none is chosen.
  if (found.domainIdx > 0) found.concern = parseConcerns(psrPattern.toString(), concernRows);
  return found;
}

std::optional<StoryDevelopment::InnerPerspective> StoryDevelopment::selectInnerPerspective(
    Db& db, qint64 id, int domainRows, int concernRows) {
  // Only these two columns: every other one holds a text, which may be megabytes long.
  Query q = db.query(
      QStringLiteral("SELECT joDomainIDX, joPSRPattern FROM StoryDevelopment WHERE id=?"), {id});
  // Stays at its defaults, nothing chosen, when the id has no row.
  InnerPerspective found;
  if (q.next())
    found = innerPerspective(q.value(QStringLiteral("joDomainIDX")),
                             q.value(QStringLiteral("joPSRPattern")), domainRows, concernRows);
  if (q.failed()) {
    reportQueryError(q.error());
    return std::nullopt;
  }
  return found;
}

StoryDevelopment::StoredInnerPerspective StoryDevelopment::resetActConcern(
    int domainIdx, const QString& psrPattern, int idx) {
  QStringList parts = actParts(psrPattern);
  if (idx >= 0 && idx < actCount) parts[idx] = QStringLiteral("0");
  bool concernLeft = false;
  // Looks for a concern left after the reset. With domain 2 and idx 0, "3-0-1-4" becomes "0-0-1-4"
  // and keeps domain 2, whereas "3" becomes "0-0-0-0" and the domain falls to 0.
  for (const QString& part : std::as_const(parts))
    if (storedInt(part.trimmed()) > 0) concernLeft = true;
  return StoredInnerPerspective{concernLeft ? domainIdx : 0, parts.join(QLatin1Char('-'))};
}

StoryDevelopment::ActConcern StoryDevelopment::setActConcern(int storedDomainIdx,
                                                             const QString& storedPattern,
                                                             int domainIdx, int idx,
                                                             int concernRow) {
  // The test for at least 1 keeps two unset domains from counting as the same one.
  const bool sameDomain = storedDomainIdx >= 1 && storedDomainIdx == domainIdx;
  QStringList parts = actParts(sameDomain ? storedPattern : QString());
  ActConcern result;
  // The act being set is left out, so choosing its own row again is no repeat. With "3-0-1-4"
  // under the same domain, row 1 for idx 1 is a repeat, because the third act holds it.
  for (qsizetype act = 0; act < parts.size(); ++act)
    if (act != idx && concernRow > 0 && storedInt(parts.at(act).trimmed()) == concernRow)
      result.repeated = true;
  if (idx >= 0 && idx < parts.size()) parts[idx] = QString::number(qMax(0, concernRow));
  // Filled in even when repeated is true, so the caller must look at repeated before it stores
  // this.
  result.stored = StoredInnerPerspective{domainIdx, parts.join(QLatin1Char('-'))};
  return result;
}

std::array<int, StoryDevelopment::actCount> StoryDevelopment::parseSignposts(
    const QString& pattern) {
  std::array<int, actCount> acts{};
  const QStringList parts = pattern.split(QLatin1Char('-'));
  // Surplus parts are ignored, and acts without a part keep the 0 from the array's initialisation.
  for (int i = 0; i < actCount && i < parts.size(); ++i)
    acts[static_cast<std::size_t>(i)] = static_cast<int>(PatternPart::position(parts.at(i)));
  return acts;
}

std::array<int, StoryDevelopment::actCount> StoryDevelopment::parseConcerns(const QString& pattern,
                                                                            int maxRow) {
  std::array<int, actCount> acts{};
  const QStringList parts = pattern.split(QLatin1Char('-'));
  for (int i = 0; i < actCount && i < parts.size(); ++i) {
    // Blanks around a part are allowed, and an empty part reads 0. With maxRow 4, "2- 3-7-" gives
    // 2, 3, 0, 0.
    const int row = storedInt(parts.at(i).trimmed());
    acts[static_cast<std::size_t>(i)] = row <= maxRow ? row : 0;
  }
  return acts;
}

QString StoryDevelopment::joinPattern(const std::array<int, actCount>& values) {
  QStringList parts;
  for (const int v : values) parts << QString::number(v);
  return parts.join(QLatin1Char('-'));
}

QString StoryDevelopment::applySignpostChoice(SPPattern& pattern, int idx, int segmentIndex) {
  std::array<int, actCount> acts{};
  // All acts are read back as numbers first, so an entry that is missing from spAct is written as
  // 0 in the new text.
  for (int i = 0; i < actCount && i < pattern.spAct.size(); ++i)
    acts[static_cast<std::size_t>(i)] =
        static_cast<int>(PatternPart::position(pattern.spAct.at(i)));
  // With acts 2, 0, 4, 1, idx 1 and segmentIndex 2, the text becomes "2-3-4-1". An idx outside the
  // acts changes no entry, but the pattern is still set and returned in this joined form.
  if (idx >= 0 && idx < actCount)
    acts[static_cast<std::size_t>(idx)] =
        segmentIndex >= 0 && segmentIndex < actCount ? segmentIndex + 1 : 0;
  const QString text = joinPattern(acts);
  // The object gets the same text that is returned, so what the caller stores and what the pattern
  // was given agree.
  pattern.setPattern(text);
  return text;
}

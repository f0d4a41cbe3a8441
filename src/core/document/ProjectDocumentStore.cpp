// The write of the open project's document: what a snapshot holds, stored in one transaction.
#include "core/document/ProjectDocument.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/ProjectRows.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/Transaction.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/weaving/WeavingStore.h"

namespace SD = StoryDevelopment;

std::optional<ProjectDocument::Domains> ProjectDocument::readDomains(Db& db, qint64 project,
                                                                     QString& error) {
  Domains domains{};
  Query query(db, QStringLiteral("SELECT Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS FROM Narvex WHERE id=?"));
  if (query.bind({project}) && query.next()) {
    // Each "Domain-Concern-Issue-Problem"; read here without the model's messages, as this runs
    // aside too.
    for (int t = 0; t < throughlineCount; ++t) {
      const QStringList parts = query.value(t).toString().split(QLatin1Char('-'));
      domains.at(static_cast<size_t>(t)) = parts.size() == 4 ? parts.first().toLongLong() : 0;
    }
    return domains;
  }
  if (!query.failed()) return domains;
  error = query.error();
  return std::nullopt;
}

namespace {
// The genre notes: a column of the project's own row.
const QString kGenreNotesColumn = QStringLiteral("GenreNotes");

// The throughline's row id, made when it has none, within the open transaction.
qint64 rowOf(Db& db, qint64 project, int throughline) {
  return SD::findOrInsert(db, project, throughline);
}
}  // namespace

namespace {
// The snapshot's fields, within the open transaction: the narrative row's columns in one
// statement (the row made when the project has none yet), then the genre notes.
OpResult storeFields(Db& db, const ProjectDocument::Snapshot& snapshot) {
  QStringList columns;
  QVariantList values;
  for (const auto& [name, value] : snapshot.fields) {
    if (name == kGenreNotesColumn) {
      const OpResult written =
          ProjectRows::change(db, snapshot.project,
                              QStringLiteral("UPDATE Narvex SET GenreNotes=? WHERE id=?"),
                              {value, snapshot.project})
              .reported();
      if (!written) return written;
    } else {
      columns << quoteIdentifier(name);
      values << value;
    }
  }
  if (columns.isEmpty()) return OpResult::success();
  Query row(db, QStringLiteral("SELECT COUNT(*) FROM StorySGNarrative WHERE Narvex_id=?"));
  const bool counted = row.bind({snapshot.project}) && row.next();
  if (!counted || row.failed()) {
    const QString message = row.failed() ? row.error() : db.errorText();
    reportChangeError(message);
    return OpResult::failure(message);
  }
  QString sql;
  if (row.value(0).toLongLong() > 0) {
    for (QString& column : columns) column += QStringLiteral("=?");
    sql = QStringLiteral("UPDATE StorySGNarrative SET ") + columns.join(QStringLiteral(", ")) +
          QStringLiteral(" WHERE Narvex_id=?");
  } else {
    sql = QStringLiteral("INSERT INTO StorySGNarrative (") + columns.join(QStringLiteral(", ")) +
          QStringLiteral(", Narvex_id) VALUES (") +
          QStringList(columns.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")) +
          QStringLiteral(")");
  }
  values << snapshot.project;
  return ProjectRows::change(db, snapshot.project, sql, values).reported();
}
}  // namespace

namespace {
// A failure of the write, reported.
OpResult failedWrite(const QString& message) {
  reportChangeError(message);
  return OpResult::failure(message);
}
}  // namespace

OpResult ProjectDocument::store(Db& db, Snapshot& snapshot) {
  snapshot.madeRows = {};
  snapshot.domains.fill(-1);
  snapshot.patterns = {};
  if (snapshot.isEmpty()) return OpResult::success();
  Transaction transaction(db);
  if (!transaction.begin()) return failedWrite(transaction.error());
  // The Domains stored before Update!'s row: a throughline whose Domain it changes keeps no
  // signpost of the Domain before, as a signpost is one of its Domain's four.
  const bool rowWritten = !snapshot.projectRow.isEmpty();
  QString message;
  std::optional<Domains> before = Domains{};
  if (rowWritten) before = readDomains(db, snapshot.project, message);
  if (!before) return failedWrite(message);
  if (const OpResult written = Narvex::writeRow(db, snapshot.project, snapshot.projectRow);
      !written)
    return written;
  // The Domains stored now, once any throughline's signposts are to be written.
  std::optional<Domains> after = Domains{};
  bool anyChosen = false;
  for (const Choices& choices : snapshot.signposts) anyChosen = anyChosen || !choices.isEmpty();
  if (rowWritten || anyChosen) after = readDomains(db, snapshot.project, message);
  if (!after) return failedWrite(message);
  for (int t = 1; t <= throughlineCount; ++t) {
    const auto at = static_cast<size_t>(t - 1);
    QStringList assignments;
    QVariantList values;
    for (const Change& change : std::as_const(snapshot.changes)) {
      if (change.throughline != t) continue;
      assignments << quoteIdentifier(change.column) + QStringLiteral("=?");
      values << change.value;
    }
    // The signposts chosen among the Domain stored now (after Update!'s row), over what is
    // stored for it.
    const Choices& chosen = snapshot.signposts.at(at);
    if (rowWritten || !chosen.isEmpty()) {
      const qint64 domain = after->at(at);
      snapshot.domains.at(at) = domain;
      const auto mine = chosen.constFind(domain);
      const bool changedDomain = rowWritten && before->at(at) != domain;
      if (mine != chosen.constEnd() || changedDomain) {
        // What the throughline's row stores (of several, the first; none without a row).
        Query order(db, QStringLiteral("SELECT spPattern FROM StoryDevelopment WHERE Narvex_id=? "
                                       "AND Throughline_id=? ORDER BY id LIMIT 1"));
        const bool found = order.bind({snapshot.project, t}) && order.next();
        if (order.failed()) return failedWrite(order.error());
        const Acts stored = SD::parseSignposts(found ? order.value(0).toString() : QString());
        Acts acts = changedDomain ? Acts{} : stored;
        if (mine != chosen.constEnd())
          for (size_t act = 0; act < acts.size(); ++act)
            if (mine->at(act) >= 0) acts.at(act) = mine->at(act);
        if (acts != stored) {
          snapshot.patterns.at(at) = SD::joinPattern(acts);
          assignments << QStringLiteral("spPattern=?");
          values << snapshot.patterns.at(at);
        }
      }
    }
    if (assignments.isEmpty()) continue;
    const qint64 id = rowOf(db, snapshot.project, t);
    if (id < 1) return OpResult::failure(QStringLiteral("The row of the throughline is missing."));
    values << id;
    const OpResult written = ProjectRows::changeRow(db,
                                                    QStringLiteral("UPDATE StoryDevelopment SET ") +
                                                        assignments.join(QStringLiteral(", ")) +
                                                        QStringLiteral(" WHERE id=?"),
                                                    values)
                                 .reported();
    if (!written) return written;
    snapshot.madeRows.at(at) = id;
  }
  for (const Change& change : std::as_const(snapshot.changes)) {
    if (change.throughline != 0) continue;
    const qint64 id = WeavingStore::findOrInsertRow(db, snapshot.project);
    if (id < 1) return OpResult::failure(QStringLiteral("The weaving row is missing."));
    const OpResult written =
        ProjectRows::change(db, snapshot.project,
                            QStringLiteral("UPDATE StoryWeaving SET pattern=? WHERE id=?"),
                            {change.value, id})
            .reported();
    if (!written) return written;
  }
  for (const auto& [slot, row] : std::as_const(snapshot.characters)) {
    // (The store reports its own failures.)
    const CharacterRecord::SaveResult saved =
        CharacterRecord::Save(&db, slot, snapshot.project, row);
    if (saved != CharacterRecord::SaveResult::Inserted &&
        saved != CharacterRecord::SaveResult::Updated)
      return OpResult::failure(db.errorText());
  }
  if (const OpResult written = storeFields(db, snapshot); !written) return written;
  if (!transaction.commit()) return failedWrite(transaction.error());
  return OpResult::success();
}

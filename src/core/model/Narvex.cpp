#include "core/model/Narvex.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/ModelValue.h"
#include "core/model/NarvexView.h"
#include "core/model/Transaction.h"

namespace {
// The open database in db; db stays as it was on failure.
OpResult openDb(Db*& db) {
  Db* open = Globals::db.get();
  if (!open || !open->isOpen()) return OpResult::failure(QStringLiteral("database is not open"));
  db = open;
  return OpResult::success();
}
}  // namespace

Narvex::Narvex() {
  dp = {3, 2, 1, 0};
  companion = {1, 0, 3, 2};
  dependent = {2, 3, 0, 1};
  nf = {
      QStringLiteral("Narrative Family: Profound. The emphasis lies on knowledge and "
                     "understanding. The characters seek information, gain insights, and apply "
                     "knowledge to resolve conflicts."),
      QStringLiteral("Narrative Family: Capable. The emphasis lies on action, capabilities, and "
                     "consequences. The characters consider potential outcomes of their "
                     "decisions and adapt to changing circumstances."),
      QStringLiteral("Narrative Family: Aspirational. The emphasis lies on hopes, dreams, and "
                     "ambitions. The story is a reflection or exploration on the pursuit of "
                     "personal growth, overcoming obstacles, and staying true to one\u2019s "
                     "beliefs."),
      QStringLiteral("Narrative Family: Contemplative. The emphasis is on thought processes, "
                     "reflections, and mental considerations. The characters analyze "
                     "situations, weigh pros and cons, and learn from the experience."),
  };
}

QString Narvex::Concat(std::span<const QVariant> values, const QString& separator) {
  QString text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += separator;
    text += ModelValue::textForm(values[i]);
  }
  return text;
}

QString Narvex::ConstructPattern(std::span<QVariant> values) {
  QString text;
  for (QVariant& value : values) {
    if (!text.isEmpty()) text += QLatin1Char('-');
    if (ModelValue::textForm(value).isEmpty()) value = QVariant(qint64(0));
    text += ModelValue::textForm(value);
  }
  return text;
}

OpResult Narvex::writeRow(Db& db, bool& missing) {
  // The premise lives only in the window's view; without one the stored premise stays.
  const NarvexView* view = NarvexView::current();
  QVariantList values{StoryData[0], StoryData[1], StoryData[2], StoryData[3], StoryData[4]};
  if (view) values << view->premiseText();
  values << id;
  using ModelValue::textForm;
  // The database stamps tsUpdated with its local time.
  if (OpResult r =
          runChange(db,
                    QStringLiteral("UPDATE Narvex SET SDTitle=?, SDIdea=?, SDMainCharacter=?, "
                                   "SDImpactCharacter=?, SDAIUrl=?, %1"
                                   "tsUpdated=datetime('now','localtime') WHERE id=?")
                        .arg(view ? QStringLiteral("Premise=?, ") : QString()),
                    values);
      !r)
    return r;
  // No row: the project was deleted elsewhere (another window or instance).
  if (db.changes() == 0) {
    missing = true;
    return OpResult::failure({});
  }
  if (OpResult r =
          runChange(db, QStringLiteral("UPDATE Narvex SET Q1MC=?, Q1Note=? WHERE id=?"),
                    {Concat(QMainCharacter, QStringLiteral("-")), textForm(QNotes[0]), id});
      !r)
    return r;
  if (OpResult r = runChange(db, QStringLiteral("UPDATE Narvex SET Q2Story=?, Q2Note=? WHERE id=?"),
                             {Concat(QStory, QStringLiteral("-")), textForm(QNotes[1]), id});
      !r)
    return r;
  return runChange(db,
                   QStringLiteral("UPDATE Narvex SET Q3TLMC=?, Q3TLOS=?, Q3TLIC=?, Q3TLRS=?, "
                                  "Q3Note=? WHERE id=?"),
                   {Q3TL[0].Pattern(), Q3TL[1].Pattern(), Q3TL[2].Pattern(), Q3TL[3].Pattern(),
                    textForm(QNotes[2]), id});
}

bool Narvex::UpdateData() {
  // A model that was never saved has no row to write.
  if (id < 1) return true;
  bool missing = false;
  Db* db = nullptr;
  OpResult result = openDb(db);
  if (result) {
    Transaction transaction(*db);
    if (!transaction.begin()) {
      result = OpResult::failure(db->errorText());
    } else if (result = writeRow(*db, missing); !result) {
      transaction.rollback();
    } else if (!transaction.commit()) {
      result = OpResult::failure(db->errorText());
    } else {
      return true;
    }
  }
  if (missing)
    reportProjectGone();
  else
    reportChangeError(result.message());
  return false;
}

bool Narvex::InsertData() {
  Db* db = nullptr;
  OpResult result = openDb(db);
  if (result) {
    const qint64 previous = id;
    Transaction transaction(*db);
    if (!transaction.begin()) {
      result = OpResult::failure(db->errorText());
    } else if (result = runChange(
                   *db,
                   QStringLiteral("INSERT INTO Narvex (SDTitle, SDIdea, SDMainCharacter, "
                                  "SDImpactCharacter, SDAIUrl) VALUES (?, ?, ?, ?, ?)"),
                   {StoryData[0], StoryData[1], StoryData[2], StoryData[3], StoryData[4]});
               !result) {
      transaction.rollback();
    } else {
      id = db->lastInsertId();
      bool missing = false;
      if (result = writeRow(*db, missing); !result) {
        transaction.rollback();
      } else if (!transaction.commit()) {
        result = OpResult::failure(db->errorText());
      } else {
        return true;
      }
      id = previous;
    }
  }
  reportChangeError(result.message());
  return false;
}

QString Narvex::CreateINSERT(const InsertStatement::Row& row, const QString& table) {
  return InsertStatement::write(table, row);
}

ExportContent Narvex::CreateExport() const {
  ExportContent content;
  Db* db = nullptr;
  if (const OpResult opened = openDb(db); !opened) {
    reportQueryError(opened.message());
    content.complete = false;
    return content;
  }
  for (const StoryTables::ProjectTable& part : StoryTables::projectTables()) {
    const QString table = QLatin1String(part.table);
    const QString sql = table == QLatin1String("Narvex")
                            ? QStringLiteral("SELECT * FROM Narvex WHERE id=?")
                            : QStringLiteral("SELECT * FROM %1 WHERE Narvex_id = ?").arg(table);
    Query q = db->query(sql, {id});
    QString statements;
    InsertStatement::Row last;
    bool any = false;
    while (q.isValid() && q.next()) {
      InsertStatement::Row row;
      for (int i = 0; i < q.columnCount(); ++i) row.append({q.columnName(i), q.value(i)});
      any = true;
      if (part.oneRow) {
        last = row;
      } else {
        statements += CreateINSERT(row, table);
      }
    }
    if (!q.isValid() || q.hasError()) {
      reportQueryError(q.error());
      content.complete = false;
    }
    if (!any) continue;
    if (part.oneRow) statements = CreateINSERT(last, table);
    content.parts.append({QLatin1String(part.key), statements});
  }
  return content;
}

ImportResult Narvex::ImportNarvex() const {
  // The open-file dialog, without a filter: any file can be chosen.
  const QString path = FileDialogs::getOpenFileName();
  if (path.isEmpty()) return {ImportResult::Status::Cancelled, 0};
  return NarvexImport::importFile(path);
}

qint64 openProjectId() { return Globals::nx ? Globals::nx->id : 0; }

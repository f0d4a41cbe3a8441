#include "core/model/Narvex.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/ProjectRows.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/StoryTables.h"
#include "core/app/Transaction.h"
#include "core/model/ModelValue.h"
#include "core/model/NarvexView.h"

#include <QStringList>

#include <algorithm>
#include <atomic>

namespace {
// The open database in db; db stays as it was on failure.
OpResult openDb(Db*& db) {
  Db* open = Globals::db.get();
  if (!open || !open->isOpen()) return OpResult::failure(QStringLiteral("database is not open"));
  db = open;
  return OpResult::success();
}
}  // namespace

namespace {
std::atomic<quint64> g_models = 0;
}

Narvex::Narvex() : serial(++g_models) {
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

QString Narvex::throughlineNotesTemplate() {
  QStringList lines;
  for (const char* heading :
       {"MAIN CHARACTER:", "OVERALL STORY:", "IMPACT CHARACTER:", "SUBJECTIVE STORY:"}) {
    if (!lines.isEmpty()) lines << QString();
    lines << QLatin1String(heading) << QStringLiteral("Domain:") << QStringLiteral("Concern:")
          << QStringLiteral("Issue:") << QStringLiteral("Problem:");
  }
  return lines.join(QLatin1Char('\r'));
}

QList<QList<Narvex::StoredValue>> Narvex::storedRow(const std::optional<QString>& premise) const {
  using ModelValue::textForm;
  const auto filled = [](const QVariant& v) { return !v.toString().isEmpty(); };
  // A story data entry goes in as it is held (one holding nothing stays NULL), a note as its
  // text form (nothing becomes the empty text).
  const auto data = [&](const char* column, const QVariant& v) {
    return StoredValue{QLatin1String(column), v, filled(v)};
  };
  const auto note = [&](const char* column, const QVariant& v) {
    return StoredValue{QLatin1String(column), textForm(v), filled(v)};
  };
  const auto answers = [](const char* column, const std::array<QVariant, 4>& a) {
    const bool answered =
        std::any_of(a.begin(), a.end(), [](const QVariant& v) { return v.toInt() > 0; });
    return StoredValue{QLatin1String(column), Concat(a, QStringLiteral("-")), answered};
  };
  const auto throughline = [](const char* column, Throughline t) {
    const bool chosen = t.Domain > 0 || t.Concern > 0 || t.Issue > 0 || t.Problem > 0;
    return StoredValue{QLatin1String(column), t.Pattern(), chosen};
  };
  QList<StoredValue> storyData{data("SDTitle", StoryData[0]), data("SDIdea", StoryData[1]),
                               data("SDMainCharacter", StoryData[2]),
                               data("SDImpactCharacter", StoryData[3]),
                               data("SDAIUrl", StoryData[4])};
  if (premise) storyData.append({QStringLiteral("Premise"), *premise, !premise->isEmpty()});
  StoredValue throughlineNotes = note("Q3Note", QNotes[2]);
  throughlineNotes.typed =
      throughlineNotes.typed && QNotes[2].toString() != throughlineNotesTemplate();
  return {storyData,
          {answers("Q1MC", QMainCharacter), note("Q1Note", QNotes[0])},
          {answers("Q2Story", QStory), note("Q2Note", QNotes[1])},
          {throughline("Q3TLMC", Q3TL[0]), throughline("Q3TLOS", Q3TL[1]),
           throughline("Q3TLIC", Q3TL[2]), throughline("Q3TLRS", Q3TL[3]), throughlineNotes}};
}

bool Narvex::holdsTyping(const QString& premise) const {
  if (id > 0) return false;
  for (const QList<StoredValue>& part : storedRow(premise))
    for (const StoredValue& v : part)
      if (v.typed) return true;
  return false;
}

OpResult Narvex::writeRow(Db& db, qint64 id, const QList<QList<StoredValue>>& parts) {
  // Long texts take a while to write, as each part rewrites the whole row: the window shows
  // that it is working (on its own thread only). A short save shows nothing.
  qsizetype characters = 0;
  for (const QList<StoredValue>& part : parts)
    for (const StoredValue& v : part) characters += v.value.toString().size();
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (characters >= kLongSave) Busy::step(QStringLiteral("Saving the project ..."));
    QStringList sets;
    QVariantList values;
    for (const StoredValue& v : parts.at(i)) {
      sets << quoteIdentifier(v.column) + QStringLiteral("=?");
      values << v.value;
    }
    // The database stamps tsUpdated with its local time.
    if (i == 0) sets << QStringLiteral("tsUpdated=datetime('now','localtime')");
    values << id;
    const OpResult written =
        ProjectRows::change(
            db, id,
            QStringLiteral("UPDATE Narvex SET %1 WHERE id=?").arg(sets.join(QStringLiteral(", "))),
            values)
            .reported();
    if (!written) return written;
  }
  return OpResult::success();
}

// The row as the model and the window's premise hold it; without a view the stored premise
// stays (the premise lives only in the window's view).
QList<QList<Narvex::StoredValue>> Narvex::rowToWrite() const {
  const NarvexView* view = NarvexView::current();
  return storedRow(view ? std::optional<QString>(view->premiseText()) : std::nullopt);
}

OpResult Narvex::insertRow(Db& db) const {
  // The story data, without the premise: the update that follows writes the whole row.
  QStringList columns;
  QVariantList values;
  const QList<QList<StoredValue>> row = storedRow(std::nullopt);
  for (const StoredValue& v : row.constFirst()) {
    columns << v.column;
    values << v.value;
  }
  return runChange(
      db,
      QStringLiteral("INSERT INTO Narvex (%1) VALUES (%2)")
          .arg(columns.join(QStringLiteral(", ")),
               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
      values);
}

bool Narvex::InsertData() {
  Db* db = nullptr;
  if (const OpResult opened = openDb(db); !opened) {
    reportChangeError(opened.message());
    return false;
  }
  const qint64 previous = id;
  // The window keeps the project and its typing after any failure.
  const LockedChange locked(QStringLiteral("The project could not be saved"),
                            QStringLiteral("Nothing you typed is lost: it is still here."));
  Transaction transaction(*db);
  if (!transaction.begin()) {
    reportChangeError(transaction.error());
    return false;
  }
  if (const OpResult inserted = insertRow(*db); !inserted) {
    transaction.rollback();
    reportChangeError(inserted.message());
    return false;
  }
  id = db->lastInsertId();
  // A failed statement is said by the write.
  if (!writeRow(*db, id, rowToWrite())) {
    transaction.rollback();
    id = previous;
    return false;
  }
  if (!transaction.commit()) {
    reportChangeError(transaction.error());
    id = previous;
    return false;
  }
  return true;
}

QString Narvex::CreateINSERT(const InsertStatement::Row& row, const QString& table) {
  return InsertStatement::write(table, row);
}

namespace {
// The export content of project id, read without a message: the failures of its queries go
// into failures. A run that ends meanwhile (Dialogs::ending) stops it at the next row: the
// content is then not complete.
ExportContent readExport(qint64 id, QStringList& failures) {
  ExportContent content;
  Db* db = nullptr;
  if (const OpResult opened = openDb(db); !opened) {
    failures << opened.message();
    content.complete = false;
    return content;
  }
  // Once a lock has stopped a read, the export is not made: no further read waits for it.
  const Db::LockStop stop(*db);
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
      if (Dialogs::ending()) {
        content.complete = false;
        return content;
      }
      InsertStatement::Row row;
      for (int i = 0; i < q.columnCount(); ++i) row.append({q.columnName(i), q.value(i)});
      any = true;
      if (part.oneRow) {
        last = row;
      } else {
        statements += Narvex::CreateINSERT(row, table);
      }
    }
    if (q.failed()) {
      content.complete = false;
      if (stop.stopped()) {
        content.locked = true;
        return content;
      }
      failures << q.error();
    }
    // A saved project without its own row is gone: its rows elsewhere are no project.
    if (!any && content.complete && id > 0 && table == QLatin1String("Narvex")) {
      content.complete = false;
      content.projectGone = true;
      return content;
    }
    if (!any) continue;
    if (part.oneRow) statements = Narvex::CreateINSERT(last, table);
    content.parts.append({QLatin1String(part.key), statements});
  }
  return content;
}
}  // namespace

ExportContent Narvex::CreateExport() const {
  ExportContent content;
  QStringList failures;
  // Reading a large project takes seconds.
  Busy::aside(QStringLiteral("Reading the project ..."),
              [&content, &failures, project = id] { content = readExport(project, failures); });
  for (const QString& failure : failures) reportQueryError(failure);
  return content;
}

ImportResult Narvex::ImportNarvex() const {
  // The open-file dialog, without a filter: any file can be chosen.
  const QString path = FileDialogs::getOpenFileName();
  if (path.isEmpty()) return {ImportResult::Status::Cancelled, 0};
  return NarvexImport::importFile(path);
}

qint64 openProjectId() { return Globals::nx ? Globals::nx->id : 0; }

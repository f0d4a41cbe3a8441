/*
 * Turns a help request into the statements that read and change its catalogue entry, and runs them
 * for the editor. Loading and writing both derive their target from the request in the same way,
 * so they agree on the table. Loading puts the row's id into the request, and writing needs it for
 * every kind but "Item", so a load has to come first there. A write changes the text and notes the
 * edited rows in one transaction, and only after the commit drops what was cached of the
 * catalogue.
 */
#include "core/pages/CatalogEdit.h"

#include "core/app/Db.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/StoryTables.h"
#include "core/app/Transaction.h"
#include "core/pages/CatalogNames.h"
#include "core/pages/HelpPage.h"

namespace {
const QString kId = QStringLiteral("id");

bool isItem(const HelpRequest& request) { return request.isKind(QStringLiteral("Item")); }

OpResult run(Db& db, const QString& sql, const QVariantList& values = {}) {
  Query query = db.query(sql, values);
  if (!query.exec()) return OpResult::failure(query.error());
  return OpResult::success();
}

// Files made before EditedTexts existed have no such table: their edits are not noted
// and an upgrade of them keeps every text, as it always did.
bool notesEdits(Db& db) {
  // NOCASE is used because SQLite ignores letter case in table names, while a plain comparison of
  // the name column would not.
  Query query =
      db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                              "COLLATE NOCASE"),
               {QLatin1String(StoryTables::EditedTexts)});
  return query.next();
}

OpResult writeAndNote(Db& db, const CatalogEdit::Target& target, const QVariantList& values,
                      const QVariant& rowKey) {
  if (OpResult r = run(db, target.update, values); !r) return r;
  if (!notesEdits(db)) return OpResult::success();
  // The note finds its rows with the filter of the update that has just run. This works because
  // the update leaves the filtered column alone: caption for an "Item", id for the other kinds. A
  // caption shared by three rows gives three notes, and OR IGNORE lets a row that is already noted
  // pass without an error.
  return run(db,
             QStringLiteral("INSERT OR IGNORE INTO %1 (TableName, RowId) SELECT ?, rowid FROM %2 "
                            "WHERE %3")
                 .arg(quoteIdentifier(QLatin1String(StoryTables::EditedTexts)),
                      quoteIdentifier(target.table), target.rowFilter),
             {target.table, rowKey});
}
}  // namespace

CatalogEdit::Target CatalogEdit::targetFor(const HelpRequest& request) {
  Target t;
  if (isItem(request)) {
    // The table name becomes part of the SQL text, where a value can't be bound, so only a name
    // from the list goes on.
    t.table = CatalogNames::storyPointTable(request.text(QStringLiteral("Table")));
    if (t.table.isEmpty()) return {};
    const HelpPage::Lookup lookup = HelpPage::LookupFor(request, t.table);
    t.lookup = lookup.statement;
    t.textColumn = lookup.textColumn;
    // The caption is what finds the rows here, so it is not editable, and the text is bound before
    // it.
    t.update = QStringLiteral("UPDATE %1 SET dictionary=? WHERE caption=?").arg(t.table);
    t.rowFilter = QStringLiteral("caption=?");
    t.key = request.text(QStringLiteral("FieldVal"));
    t.captionEditable = false;
    return t;
  }
  t.rowFilter = QStringLiteral("id=?");
  if (request.isKind(QStringLiteral("Archetype"))) {
    t.table = QStringLiteral("CharacterTreats");
    t.lookup = QStringLiteral("SELECT * FROM CharacterTreats WHERE id=? ORDER BY id");
    t.textColumn = QStringLiteral("dictionary");
    t.update = QStringLiteral("UPDATE CharacterTreats SET caption=?, dictionary=? WHERE id=?");
    // An archetype is looked up by its numeric id, whereas the kinds below bind "FieldVal" as
    // text.
    t.key = request.value(QStringLiteral("FieldVal")).toLongLong();
    return t;
  }
  if (request.isKind(QStringLiteral("Knowledge"))) {
    t.table = QStringLiteral("Dictionary");
    t.update = QStringLiteral("UPDATE dictionary SET caption=?, note=? WHERE id=?");
  } else if (request.isKind(QStringLiteral("Question"))) {
    t.table = QStringLiteral("Question");
    t.update = QStringLiteral("UPDATE Question SET caption=?, note=? WHERE id=?");
  } else if (request.isKind(QStringLiteral("Throughline"))) {
    t.table = QStringLiteral("Throughline");
    t.update = QStringLiteral("UPDATE Throughline SET caption=?, note=? WHERE id=?");
    t.captionEditable = false;
  } else {
    // A new empty target is returned, not t, whose rowFilter is already set; known() is then false
    // and both load and write refuse.
    return {};
  }
  const HelpPage::Lookup lookup = HelpPage::LookupFor(request);
  t.lookup = lookup.statement;
  t.textColumn = lookup.textColumn;
  t.key = request.text(QStringLiteral("FieldVal"));
  return t;
}

OpResult CatalogEdit::load(Db& db, HelpRequest& request, Entry& entry) {
  const Target target = targetFor(request);
  if (!target.known()) return OpResult::failure(HelpPage::CantFindMessage());
  Query query = db.query(target.lookup, {target.key});
  // Only the first row is taken. Finding none is not a failure: entry and the request's id stay as
  // they were, so the caller should pass a fresh entry and look at found.
  if (query.next()) {
    entry.found = true;
    entry.id = query.value(kId).toLongLong();
    entry.caption = query.value(QStringLiteral("caption")).toString();
    entry.text = query.value(target.textColumn).toString();
    request.insert(kId, entry.id);
  }
  if (query.hasError()) return OpResult::failure(query.error());
  return OpResult::success();
}

OpResult CatalogEdit::write(Db& db, const HelpRequest& request, const QString& caption,
                            const QString& text) {
  const Target target = targetFor(request);
  if (!target.known()) return OpResult::failure(HelpPage::CantFindMessage());
  QVariantList values;
  QVariant rowKey;
  if (isItem(request)) {
    // For an "Item" the caption is the search value and not a new text, and the order follows the
    // question marks of its update.
    values = {text, caption};
    rowKey = caption;
  } else {
    // Without an id there is no row to name, so the write is refused before a transaction begins.
    if (!request.contains(kId)) return OpResult::failure(HelpPage::CantFindMessage());
    rowKey = request.value(kId).toLongLong();
    values = {caption, text, rowKey};
  }
  // One transaction, so that a text is never written without its note (nor the other way);
  // a commit that another program's reader stops ends it whole, and the editor keeps the text.
  Transaction transaction(db);
  if (!transaction.begin()) return OpResult::failure(transaction.error());
  // Returning here skips the commit, so a text whose note failed is not kept.
  if (OpResult written = writeAndNote(db, target, values, rowKey); !written) return written;
  if (!transaction.commit()) return OpResult::failure(transaction.error());
  // What the catalogue's readers kept may hold the text before.
  db.forgetCatalogue();
  return OpResult::success();
}

/*
 * Edits the caption and text of one database row, chosen by the kind of a help request. setD()
 * finds the row, fills the fields and puts the row's id into the request; UpdateDB() needs that id
 * before it writes. The request is shared with the caller, so the id shows up there too. Both the
 * button and the close mark end in done(), which announces the closing.
 */
#include "gui/controls/dlgEdit.h"

#include "gui/controls/CloseMark.h"
#include "gui/controls/ctHelp.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/pages/CatalogNames.h"
#include "core/pages/HelpPage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
// Names both the column read from the row and the entry of the request that carries its value from
// setD() to UpdateDB().
const QString kId = QStringLiteral("id");

// Gives every line of the text area a fixed height of 20 points. Setting the text anew
// resets the block formats, so this runs after each load; it is no step to undo.
void setLineHeight(QTextEdit* area) {
  QTextDocument* document = area->document();
  const bool undo = document->isUndoRedoEnabled();
  // Switching undo off also clears the history, so a call while the writer is typing would lose
  // the steps made so far.
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setLineHeight(20, QTextBlockFormat::FixedHeight);
  cursor.mergeBlockFormat(format);
  document->setUndoRedoEnabled(undo);
}
}  // namespace

// These hints leave a title bar without the system's close button; lblClose takes its place.
dlgEdit::dlgEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("dlgEdit"));
  setWindowTitle(QStringLiteral("Untitled"));
  setModal(true);
  setFixedSize(600, 400);

  Label1 = new QLabel(QStringLiteral("Edit item"), this);
  Label1->setGeometry(20, 20, 152, 20);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(18);
  Label1->setFont(bold);
  Label1->setStyleSheet(QStringLiteral("color: black;"));

  txtCaption = new QLineEdit(this);
  txtCaption->setGeometry(20, 52, 560, 22);
  txtCaption->setObjectName(QStringLiteral("txtCaption"));
  txtCaption->setStyleSheet(QStringLiteral("color: black; background: white;"));

  txtContent = new QTextEdit(this);
  txtContent->setGeometry(20, 86, 560, 262);
  txtContent->setObjectName(QStringLiteral("txtContent"));
  // Only plain text is saved, so formatting pasted in would be lost anyway.
  txtContent->setAcceptRichText(false);
  txtContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtContent->setStyleSheet(QStringLiteral("color: black; background: white;"));
  setLineHeight(txtContent);

  Button1 = new QPushButton(QStringLiteral("Update!"), this);
  Button1->setGeometry(500, 360, 80, 20);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);

  lblClose = new CloseMark(this);
  lblClose->setGeometry(567, 9, 22, 22);
  lblClose->setObjectName(QStringLiteral("lblClose"));

  setTabOrder(txtCaption, txtContent);
  setTabOrder(txtContent, Button1);
  setTabOrder(Button1, lblClose);

  connect(Button1, &QPushButton::clicked, this, &dlgEdit::Button1_Pressed);
  connect(lblClose, &CloseMark::MouseDown, this, [this] { lblClose_MouseDown(); });
}

// Fills the editor from the request. md is replaced before anything can fail, so after an early
// return UpdateDB() already works with the new request while the fields keep what they had.
void dlgEdit::setD(HelpRequestPtr request) {
  md = request ? std::move(request) : std::make_shared<HelpRequest>();
  QVariant value = md->text(QStringLiteral("FieldVal"));
  HelpPage::Lookup lookup;
  if (md->isKind(QStringLiteral("Item"))) {
    const QString table = CatalogNames::storyPointTable(md->text(QStringLiteral("Table")));
    if (table.isEmpty()) {
      Dialogs::plain(HelpPage::NeedTableMessage());
      return;
    }
    lookup = HelpPage::LookupFor(*md, table);
    // The caption is the key by which UpdateDB() finds an "Item" row, so it must stay as loaded.
    txtCaption->setEnabled(false);
  } else if (md->isKind(QStringLiteral("Archetype"))) {
    lookup = {QStringLiteral("SELECT * FROM CharacterTreats WHERE id=? ORDER BY id"),
              QStringLiteral("dictionary")};
    // This statement compares with the numeric id, so the value is bound as a number and not as
    // text.
    value = md->value(QStringLiteral("FieldVal")).toLongLong();
  } else if (!md->isKind(QStringLiteral("MOE"))) {
    // "Knowledge", "Question", "Throughline"; any other kind finds nothing.
    lookup = HelpPage::LookupFor(*md);
    if (md->isKind(QStringLiteral("Throughline"))) txtCaption->setEnabled(false);
  }
  // "MOE" passes through the branches above without a lookup and so ends here as well.
  if (lookup.statement.isEmpty()) {
    Dialogs::plain(HelpPage::CantFindMessage());
    return;
  }
  if (!Globals::db) {
    reportQueryError(QStringLiteral("the database is not open"));
    return;
  }
  // The first row in key order: the one the help panel shows.
  Query query = Globals::db->query(lookup.statement, {value});
  if (query.next()) {
    md->insert(kId, query.value(kId).toLongLong());
    txtCaption->setText(query.value(QStringLiteral("caption")).toString());
    txtContent->setPlainText(query.value(lookup.textColumn).toString());
    // The new text has dropped the line height set in the constructor.
    setLineHeight(txtContent);
  }
  // next() is false both for no row and for a failed query; only this test tells them apart.
  if (query.hasError()) reportQueryError(query.error());
}

// A failed write leaves the editor open with what was typed. The flag is set before accept(), so
// that it already holds when done() emits Closing.
void dlgEdit::Button1_Pressed() {
  if (!UpdateDB()) return;
  update = true;
  accept();
}

bool dlgEdit::lblClose_MouseDown() {
  reject();
  return false;
}

// accept() and reject() both come through here. Closing is emitted first, while the dialog is
// still visible and its result not yet set.
void dlgEdit::done(int result) {
  emit Closing();
  QDialog::done(result);
}

void dlgEdit::showEvent(QShowEvent* event) {
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

bool dlgEdit::UpdateDB() {
  if (!md) return false;
  const QString caption = txtCaption->text();
  const QString text = txtContent->toPlainText();
  QString sql;
  QVariantList values;
  const bool archetype = md->isKind(QStringLiteral("Archetype"));
  if (md->isKind(QStringLiteral("Item"))) {
    const QString table = CatalogNames::storyPointTable(md->text(QStringLiteral("Table")));
    if (table.isEmpty()) {
      Dialogs::plain(HelpPage::NeedTableMessage());
      return false;
    }
    // A table name cannot be bound as a value, so it is put into the statement itself; it comes
    // from storyPointTable().
    sql = QStringLiteral("UPDATE %1 SET dictionary=? WHERE caption=?").arg(table);
    // Text first, then caption, in the order of the placeholders. Every row with this caption is
    // changed, not just the one loaded.
    values = {text, caption};
  } else if (md->isKind(QStringLiteral("Knowledge"))) {
    sql = QStringLiteral("UPDATE dictionary SET caption=?, note=? WHERE id=?");
  } else if (md->isKind(QStringLiteral("Question"))) {
    sql = QStringLiteral("UPDATE Question SET caption=?, note=? WHERE id=?");
  } else if (md->isKind(QStringLiteral("Throughline"))) {
    sql = QStringLiteral("UPDATE Throughline SET caption=?, note=? WHERE id=?");
  } else if (archetype) {
    sql = QStringLiteral("UPDATE CharacterTreats SET caption=?, dictionary=? WHERE id=?");
  } else {
    // Nothing to write; the editor closes as after any "Update!".
    Dialogs::plain(QStringLiteral("Ooops - I don't konow this!"));
    return true;
  }
  // Without a row loaded there is nothing to address: write nothing.
  if (!md->contains(kId)) {
    Dialogs::plain(HelpPage::CantFindMessage());
    return false;
  }
  // The other kinds share one order of placeholders: caption, text, id. An "Item" has filled its
  // values above and keeps them.
  if (values.isEmpty()) values = {caption, text, md->value(kId).toLongLong()};
  if (!Globals::db) {
    reportChangeError(QStringLiteral("the database is not open"));
    return false;
  }
  Query query = Globals::db->query(sql, values);
  if (!query.exec()) {
    reportChangeError(query.error());
    return false;
  }
  // Assigning the request again makes the main window's help panel build its page from the row
  // just written. An archetype leaves that panel as it is.
  if (!archetype) wStart::instance()->ctHTML->setD(md);
  return true;
}

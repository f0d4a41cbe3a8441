/*
 * Loads one catalogue entry into a caption line and a text area and writes both back on request.
 * setD comes first: it fills the controls and leaves the request in md, which UpdateDB later reads
 * to address the row. Button1_Pressed closes the dialog only when UpdateDB returns true. Both
 * accept and reject end in done, which emits Closing, so a listener hears Updated, where it is
 * emitted, before Closing.
 */
#include "gui/editors/dlgEdit.h"

#include "gui/controls/CloseMark.h"
#include "gui/controls/Widgets.h"
#include "gui/placement/ScreenFit.h"
#include "gui/text/SpellCheck.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/pages/CatalogEdit.h"
#include "core/pages/CatalogNames.h"
#include "core/pages/HelpPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {
const QString kId = QStringLiteral("id");
constexpr QSize kSize(600, 400);

// Gives every line of the text area a fixed height of 20 points. Setting the text anew
// resets the block formats, so this runs after each load; it is no step to undo.
void setLineHeight(QTextEdit* area) {
  QTextDocument* document = area->document();
  // Switching undo off also empties the undo history, so this belongs right after a load, before
  // anything is typed.
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setLineHeight(20, QTextBlockFormat::FixedHeight);
  cursor.mergeBlockFormat(format);
  document->setUndoRedoEnabled(undo);
}
}  // namespace

dlgEdit::dlgEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("dlgEdit"));
  setWindowTitle(QStringLiteral("Untitled"));
  setModal(true);
  resize(kSize);
  // On a screen with less room the dialog becomes smaller and its controls scroll.
  QWidget* page = ScreenFit::scrollingPage(this);

  Label1 = new QLabel(QStringLiteral("Edit item"), page);
  Label1->setGeometry(20, 20, 152, 20);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(18);
  Label1->setFont(bold);
  Label1->setStyleSheet(QStringLiteral("color: black;"));
  Widgets::growToText(Label1);

  txtCaption = new QLineEdit(page);
  txtCaption->setGeometry(20, 52, 560, 22);
  txtCaption->setObjectName(QStringLiteral("txtCaption"));
  txtCaption->setStyleSheet(QStringLiteral("color: black; background: white;"));

  txtContent = new QTextEdit(page);
  txtContent->setGeometry(20, 86, 560, 262);
  txtContent->setObjectName(QStringLiteral("txtContent"));
  txtContent->setAcceptRichText(false);
  txtContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtContent->setStyleSheet(QStringLiteral("color: black; background: white;"));
  setLineHeight(txtContent);
  // The texts are HTML sources: their markup is no word to judge.
  SpellCheck::attach(txtContent, SpellCheck::Content::Markup);

  Button1 = new QPushButton(QStringLiteral("Update!"), page);
  Button1->setGeometry(500, 360, 80, 20);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);

  // The window hints leave the title bar without a close button, so this mark stands in for it.
  lblClose = new CloseMark(page);
  lblClose->setGeometry(567, 9, 22, 22);
  lblClose->setObjectName(QStringLiteral("lblClose"));

  setTabOrder(txtCaption, txtContent);
  setTabOrder(txtContent, Button1);
  setTabOrder(Button1, lblClose);

  connect(Button1, &QPushButton::clicked, this, &dlgEdit::Button1_Pressed);
  connect(lblClose, &CloseMark::MouseDown, this, [this] { lblClose_MouseDown(); });
  ScreenFit::attach(this, kSize, kSize, ScreenFit::Sizing::Fixed);
}

void dlgEdit::setD(HelpRequestPtr request) {
  // A null request becomes an empty one, so md is set from here on and the checks below can read
  // it.
  md = request ? std::move(request) : std::make_shared<HelpRequest>();
  if (md->isKind(QStringLiteral("Item")) &&
      CatalogNames::storyPointTable(md->text(QStringLiteral("Table"))).isEmpty()) {
    Dialogs::plain(HelpPage::NeedTableMessage());
    return;
  }
  const CatalogEdit::Target target = CatalogEdit::targetFor(*md);
  if (!target.known()) {
    Dialogs::plain(HelpPage::CantFindMessage());
    return;
  }
  if (!target.captionEditable) txtCaption->setEnabled(false);
  if (!Globals::db) {
    reportQueryError(QStringLiteral("the database is not open"));
    return;
  }
  CatalogEdit::Entry entry;
  const OpResult loaded = CatalogEdit::load(*Globals::db, *md, entry);
  // Finding and loading are judged apart: a row that was found is shown even if the load also
  // reports an error.
  if (entry.found) {
    txtCaption->setText(entry.caption);
    // HTML source has to go in as plain text, and UpdateDB takes it out the same way; setHtml
    // would turn the tags into formatting and lose them as text.
    txtContent->setPlainText(entry.text);
    setLineHeight(txtContent);
  }
  if (!loaded) reportQueryError(loaded.message());
}

void dlgEdit::Button1_Pressed() {
  if (!UpdateDB()) return;
  update = true;
  accept();
}

bool dlgEdit::lblClose_MouseDown() {
  reject();
  return false;
}

void dlgEdit::done(int result) {
  // Sent before the base class hides the dialog, which with WA_DeleteOnClose also leads to its
  // deletion, so a directly connected listener can still read the controls. Escape arrives here
  // too, through reject.
  emit Closing();
  QDialog::done(result);
}

// Repeats the checks of setD, because a refused or failed load there leaves the dialog open with
// its button working. The result decides about closing, not about success: an unknown kind writes
// nothing yet gives true, while a missing row or database gives false and what was typed stays.
bool dlgEdit::UpdateDB() {
  if (!md) return false;
  if (md->isKind(QStringLiteral("Item")) &&
      CatalogNames::storyPointTable(md->text(QStringLiteral("Table"))).isEmpty()) {
    Dialogs::plain(HelpPage::NeedTableMessage());
    return false;
  }
  if (!CatalogEdit::targetFor(*md).known()) {
    // Nothing to write; the editor closes as after any "Update!".
    Dialogs::plain(QStringLiteral("Ooops - I don't know this!"));
    return true;
  }
  // Without a row loaded there is nothing to address: write nothing.
  if (!md->contains(kId)) {
    Dialogs::plain(HelpPage::CantFindMessage());
    return false;
  }
  if (!Globals::db) {
    reportChangeError(QStringLiteral("the database is not open"));
    return false;
  }
  // text() returns the caption even from a disabled field, so entries whose caption can't be
  // edited pass theirs along as well.
  const OpResult written =
      CatalogEdit::write(*Globals::db, *md, txtCaption->text(), txtContent->toPlainText());
  if (!written) {
    // The editor stays open with the text.
    const LockedChange locked(QStringLiteral("The text could not be saved"),
                              QStringLiteral("Nothing you typed is lost: it is still here."));
    reportChangeError(written.message());
    return false;
  }
  // A trait's opener reads the text itself; every other entry is shown anew.
  if (!md->isKind(QStringLiteral("Archetype"))) emit Updated(md);
  return true;
}

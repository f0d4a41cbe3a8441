/*
 * Drives the trait switch dialog with simulated clicks on eight character panels and checks what
 * an exchange, a plain close, a project change or an edit leaves in the panels and the database.
 * Panels builds the tabs, load() points the global Narvex at a project and re-indexes the panels,
 * and open() clicks a trait and its switch label and takes the dialog from the signal the panel
 * sends. The tests then pick a row in that dialog and press one of its controls. Their database is
 * created before the panels, so it outlives them.
 */
#include "CharacterTestDb.h"

#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TreeRows.h"

#include "core/app/OsVersion.h"
#include "gui/characters/ctCharacter.h"
#include "gui/characters/dlgSwitchCharacterTrait.h"
#include "gui/controls/CloseMark.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/editors/dlgEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>

namespace {
// The eight panels on the pages of an archetype tab panel, as the main window holds them.
struct Panels {
  QTabWidget tabs;
  // The tab widget owns the panels once addTab() has taken them, so these plain pointers are valid
  // just as long as tabs.
  std::array<ctCharacter*, 8> at{};

  explicit Panels(qint64 project) {
    tabs.resize(798, 790);
    for (int s = 0; s < 8; ++s) {
      at[s] = new ctCharacter;
      tabs.addTab(at[s], QStringLiteral("Tab %1").arg(s));
      at[s]->setIdx(0);
      at[s]->ResetAT = false;
    }
    load(project);
    tabs.show();
  }
  // Used for the first load and for changing project under an open dialog. Every panel goes to -1
  // before the new id is set, so each setIdx(s) afterwards is a real change of index, even for a
  // panel that already stood at s. ResetAT is set before that call: true for project 0, false for
  // project 3.
  void load(qint64 project) {
    Globals::nx = std::make_unique<Narvex>();
    for (ctCharacter* p : at) p->setIdx(-1);
    Globals::nx->id = project;
    for (int s = 0; s < 8; ++s) {
      at[s]->ResetAT = project < 1;
      at[s]->setIdx(s);
    }
  }
  // Highlights a trait of a panel and presses its switch label; the dialog that opens.
  dlgSwitchCharacterTrait* open(int slot, int index) {
    tabs.setCurrentIndex(slot);
    // The spy must listen before the clicks, since it records only signals sent after it is made.
    // The result is null when the clicks open no dialog.
    QSignalSpy opened(at[slot], &ctCharacter::SwitchDialogOpened);
    QTest::mouseClick(at[slot]->btnCharacterTrait[index], Qt::LeftButton);
    QTest::mouseClick(at[slot]->lblSwitch[index], Qt::LeftButton);
    return opened.isEmpty() ? nullptr : opened.first().first().value<dlgSwitchCharacterTrait*>();
  }
};

// Column 2 holds the trait's name. Returns null when no listed row has it, which can depend on the
// filters set at that moment.
QTreeWidgetItem* row(dlgSwitchCharacterTrait* d, const QString& trait) {
  for (int i = 0; i < d->lbSwitch->topLevelItemCount(); ++i)
    if (d->lbSwitch->topLevelItem(i)->text(2) == trait) return d->lbSwitch->topLevelItem(i);
  return nullptr;
}

// The trait ids stored for a panel, joined by dashes in button order; empty when the project has
// none stored for that slot.
QString ids(int slot, qint64 project) { return CharacterTestDb::traitIds(slot, project); }
}  // namespace

class TestSwitchTrait : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    // The signals carry these pointers, and QSignalSpy keeps arguments as QVariant, which needs
    // their types known to the meta-type system.
    qRegisterMetaType<dlgSwitchCharacterTrait*>();
    qRegisterMetaType<dlgEdit*>();
  }
  void init() {
    m_state.emplace();
    // Set again before every test function and data row, so the Windows text one row sets does not
    // carry over into the next.
    OsVersion::setTextForTesting(QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
  }
  void cleanup() { m_state.reset(); }
  void listFiltersAndExchange();
  void closeWithoutSwitch();
  void staleDialogExchangesNothing();
  void editThenCloseOrUpdate_data();
  void editThenCloseOrUpdate();

private:
  std::optional<ProcessState> m_state;
};

void TestSwitchTrait::listFiltersAndExchange() {
  CharacterTestDb db;
  RecordingMessages messages;
  Panels panels(3);
  // Slot 2 holds traits 17 to 24, so its button 5 is Element 22; slot 5 holds 41 to 48, so its
  // button 5 is Element 46, the partner chosen below.
  QPointer<dlgSwitchCharacterTrait> d = panels.open(2, 5);
  QVERIFY(d);
  QVERIFY(d->isVisible());
  QVERIFY(!d->isModal());
  QCOMPARE(d->size(), QSize(500, 700));
  QCOMPARE(d->lblCharacter->text(), QStringLiteral("Guardian"));
  QCOMPARE(d->lblDimension->text(), QStringLiteral("Evaluation: Decision"));
  QCOMPARE(d->lblOrigin->text(), QStringLiteral("Element 22"));
  QCOMPARE(d->lbSwitch->topLevelItemCount(), 13);
  QCOMPARE(TreeRows::text(d->lbSwitch, 4), QStringLiteral("Distraction"));
  QCOMPARE(TreeRows::text(d->lbSwitch, 4, 2), QStringLiteral("Element 30"));
  // Nothing is selected when the dialog opens, and both buttons need a selected row.
  QVERIFY(!d->btnSwitch->isEnabled());
  QVERIFY(!d->btnEdit->isEnabled());

  d->lbSwitch->setCurrentItem(row(d, QStringLiteral("Element 46")));
  QVERIFY(d->btnSwitch->isEnabled() && d->btnEdit->isEnabled());
  QCOMPARE(d->taNotes->toPlainText(), QStringLiteral("<p>Trait 46.</p>"));
  // Another filter item empties the selection.
  d->cbDimenion->setCurrentIndex(1);
  QCOMPARE(d->lbSwitch->topLevelItemCount(), 6);
  QVERIFY(!d->btnSwitch->isEnabled() && !d->btnEdit->isEnabled());
  QCOMPARE(d->taNotes->toPlainText(), QString());
  d->cbCharacters->setCurrentIndex(4);
  // The dimension box still stands on item 1, so these 4 rows are counted with both boxes set.
  QCOMPARE(d->lbSwitch->topLevelItemCount(), 4);
  // Both boxes return to item 0, where Element 46 was listed before.
  d->cbDimenion->setCurrentIndex(0);
  d->cbCharacters->setCurrentIndex(0);

  d->lbSwitch->setCurrentItem(row(d, QStringLiteral("Element 46")));
  QSignalSpy closing(d.data(), &dlgSwitchCharacterTrait::Closing);
  d->btnSwitch->click();
  QCOMPARE(closing.size(), 1);
  // The QPointer turns null when the dialog is destroyed; QTRY_VERIFY runs the event loop
  // meanwhile, so a deferred deletion is waited for.
  QTRY_VERIFY(!d);

  const ctCharacter* guardian = panels.at[2];
  const ctCharacter* emotion = panels.at[5];
  QCOMPARE(guardian->btnCharacterTrait[5]->text(), QStringLiteral("Element 46"));
  QCOMPARE(guardian->btnCharacterTrait[5]->CharacterArchetypeName, QStringLiteral("Emotion"));
  QCOMPARE(guardian->btnCharacterTrait[5]->CharacterTreatID, 46);
  QCOMPARE(emotion->btnCharacterTrait[5]->text(), QStringLiteral("Element 22"));
  QCOMPARE(emotion->btnCharacterTrait[5]->CharacterIDDP, 4);
  QCOMPARE(guardian->taDescription->toPlainText(), QStringLiteral("<p>Trait 46.</p>"));
  // A trait was pressed only on the Guardian panel, by open(), so only there does a description
  // follow the incoming trait.
  QCOMPARE(emotion->taDescription->toPlainText(), QString());
  QVERIFY(guardian->btnCharacterTrait[5]->font().bold());
  // Selection label 2 names buttons 4 and 5: Element 21 stays, and 46 takes the place of 22.
  QCOMPARE(guardian->lblSelection[2]->text(),
           QStringLiteral("You selected: Element 21, Element 46"));
  QCOMPARE(emotion->lblSelection[2]->text(),
           QStringLiteral("You selected: Element 45, Element 22"));
  // Both characters are stored, and load back with each trait's own archetype.
  QCOMPARE(ids(2, 3), QStringLiteral("17-18-19-20-21-46-23-24"));
  QCOMPARE(ids(5, 3), QStringLiteral("41-42-43-44-45-22-47-48"));
  QCOMPARE(db.cell(QStringLiteral("SELECT count(*) FROM NXCharacters")).toInt(), 2);
  // Loading the same project again reads back what was stored, so the archetype checked next does
  // not come from the buttons as the exchange left them.
  panels.load(3);
  QCOMPARE(panels.at[5]->btnCharacterTrait[5]->CharacterArchetypeName, QStringLiteral("Guardian"));
  QVERIFY(messages.messages().isEmpty());
}

void TestSwitchTrait::closeWithoutSwitch() {
  CharacterTestDb db;
  Panels panels(3);
  QPointer<dlgSwitchCharacterTrait> d = panels.open(0, 0);
  QVERIFY(d);
  QCOMPARE(d->lbSwitch->topLevelItemCount(), 13);
  // A row is selected on purpose: a selection alone must not exchange anything when the dialog is
  // closed.
  d->lbSwitch->setCurrentItem(d->lbSwitch->topLevelItem(3));
  QSignalSpy closing(d.data(), &dlgSwitchCharacterTrait::Closing);
  QTest::mouseClick(d->Label2, Qt::LeftButton);
  QCOMPARE(closing.size(), 1);
  QTRY_VERIFY(!d);
  QCOMPARE(panels.at[0]->btnCharacterTrait[0]->text(), QStringLiteral("Element 1"));
  // The opener stores its character all the same; the other panels store nothing.
  QCOMPARE(ids(0, 3), QStringLiteral("1-2-3-4-5-6-7-8"));
  QCOMPARE(db.cell(QStringLiteral("SELECT count(*) FROM NXCharacters")).toInt(), 1);
}

// The dialog is not modal, so the project can change beneath it. A switch pressed after that
// closes the dialog but leaves buttons 22 and 46 in place and stores nothing for the old project,
// nor for slot 5 of the new one.
void TestSwitchTrait::staleDialogExchangesNothing() {
  CharacterTestDb db;
  Panels panels(3);
  QPointer<dlgSwitchCharacterTrait> d = panels.open(2, 5);
  QVERIFY(d);
  d->lbSwitch->setCurrentItem(row(d, QStringLiteral("Element 46")));
  // Another project is opened while the dialog stays open.
  panels.load(4);
  d->btnSwitch->click();
  QTRY_VERIFY(!d);
  QCOMPARE(panels.at[2]->btnCharacterTrait[5]->text(), QStringLiteral("Element 22"));
  QCOMPARE(panels.at[5]->btnCharacterTrait[5]->text(), QStringLiteral("Element 46"));
  QCOMPARE(db.cell(QStringLiteral("SELECT count(*) FROM NXCharacters WHERE Narvex_id=3")).toInt(),
           0);
  QCOMPARE(ids(5, 4), QString());
}

// The os text decides whether the editor opens modally; update chooses between Button1, which
// stores the text, and the close label, which drops it.
void TestSwitchTrait::editThenCloseOrUpdate_data() {
  QTest::addColumn<QString>("os");
  QTest::addColumn<bool>("update");
  QTest::newRow("modal, X") << "Debian GNU/Linux 12 (bookworm)" << false;
  QTest::newRow("modal, Update!") << "Debian GNU/Linux 12 (bookworm)" << true;
  QTest::newRow("without waiting, Update!") << "Windows 11 (10.0)" << true;
}

void TestSwitchTrait::editThenCloseOrUpdate() {
  QFETCH(QString, os);
  QFETCH(bool, update);
  OsVersion::setTextForTesting(os);
  CharacterTestDb db;
  RecordingMessages messages;
  Panels panels(3);
  QPointer<dlgSwitchCharacterTrait> d = panels.open(2, 5);
  QVERIFY(d);
  d->lbSwitch->setCurrentItem(row(d, QStringLiteral("Element 46")));
  // What the user does in the editor, shared by the modal and the non-modal path. A failing check
  // in here returns from the lambda only; the test function itself runs on.
  auto act = [update](dlgEdit* editor) {
    QVERIFY(editor);
    QVERIFY(!editor->txtCaption->isEnabled());
    QCOMPARE(editor->txtContent->toPlainText(), QStringLiteral("<p>Trait 46.</p>"));
    editor->txtContent->setPlainText(QStringLiteral("Quick to anger."));
    if (update)
      editor->Button1->click();
    else
      QTest::mouseClick(editor->lblClose, Qt::LeftButton);
  };
  QSignalSpy opened(d.data(), &dlgSwitchCharacterTrait::EditorOpened);
  const bool modal = OsVersion::showEditorsModally();
  // Must be registered before the click: a modal editor holds click() until it is closed, so act
  // has to run from inside that call.
  if (modal) ModalHelper::onNextModal([&act](QWidget* w) { act(qobject_cast<dlgEdit*>(w)); });
  d->btnEdit->click();
  QCOMPARE(opened.size(), 1);
  // Without waiting, click() returns with the editor still open, and the spy supplies it.
  if (!modal) act(opened.first().first().value<dlgEdit*>());

  // The text expected everywhere from here on: in the other panel's button, the dialog's notes,
  // the database and, after the exchange, the Guardian panel.
  const QString text =
      update ? QStringLiteral("Quick to anger.") : QStringLiteral("<p>Trait 46.</p>");
  QCOMPARE(panels.at[5]->btnCharacterTrait[5]->CharacterTreatDictionary, text);
  QCOMPARE(d->taNotes->toPlainText(), text);
  // The row stays selected after the edit, so the switch button below works without choosing it
  // again.
  QCOMPARE(d->lbSwitch->currentItem()->text(2), QStringLiteral("Element 46"));
  // Caption and description are joined into one cell, such as "Element 46|Quick to anger.", so one
  // comparison also shows that the caption is unchanged.
  QCOMPARE(db.cell(QStringLiteral("SELECT caption || '|' || dictionary FROM CharacterTreats "
                                  "WHERE id=46"))
               .toString(),
           QStringLiteral("Element 46|") + text);
  // The exchange carries the description along.
  d->btnSwitch->click();
  QTRY_VERIFY(!d);
  QCOMPARE(panels.at[2]->taDescription->toPlainText(), text);
  QVERIFY(messages.messages().isEmpty());
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestSwitchTrait)
#include "tst_switchtrait.moc"

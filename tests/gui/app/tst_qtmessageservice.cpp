// The message dialogs over QMessageBox: what a box shows, and which answer each way of
// closing it gives back to the program.
#include "support/ModalHelper.h"
#include "support/ProcessState.h"

#include "gui/app/QtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {
using Answer = MessageService::Answer;

// A dialog with the buttons asked for: "Go" (action), "Other" (alternate), Cancel.
MessageDialog dialogWith(bool alternate, bool cancel) {
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Delete the project?");
  dialog.ActionButton = {QStringLiteral("Go"), false, true};
  dialog.AlternateActionButton = {QStringLiteral("Other"), false, alternate};
  dialog.CancelButton = {QStringLiteral("Cancel"), true, cancel};
  return dialog;
}

QAbstractButton* buttonWithText(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons())
    if (button->text().remove(QLatin1Char('&')) == text) return button;
  return nullptr;
}
}  // namespace

class TestQtMessageService : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void answers_data();
  void answers();
  void showsTheDialog_data();
  void showsTheDialog();

private:
  std::optional<ProcessState> m_state;
};

void TestQtMessageService::init() { m_state.emplace(); }

void TestQtMessageService::cleanup() { m_state.reset(); }

void TestQtMessageService::answers_data() {
  QTest::addColumn<bool>("alternate");
  QTest::addColumn<bool>("cancel");
  QTest::addColumn<QString>("press");  // a button's caption, or "Escape"
  QTest::addColumn<int>("answer");
  QTest::newRow("action") << true << true << "Go" << int(Answer::Action);
  QTest::newRow("alternate") << true << true << "Other" << int(Answer::Alternate);
  QTest::newRow("cancel") << true << true << "Cancel" << int(Answer::Cancel);
  QTest::newRow("escape cancels") << true << true << "Escape" << int(Answer::Cancel);
  QTest::newRow("action of two") << true << false << "Go" << int(Answer::Action);
  QTest::newRow("alternate of two") << true << false << "Other" << int(Answer::Alternate);
  // With one button Escape presses it.
  QTest::newRow("escape on the only button") << false << false << "Escape" << int(Answer::Action);
}

void TestQtMessageService::answers() {
  QFETCH(bool, alternate);
  QFETCH(bool, cancel);
  QFETCH(QString, press);
  QFETCH(int, answer);
  bool found = false;
  bool closed = false;
  ModalHelper::onNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    if (press == QLatin1String("Escape")) {
      found = true;
      QTest::keyClick(box, Qt::Key_Escape);
    } else if (QAbstractButton* button = buttonWithText(box, press)) {
      found = true;
      button->click();
    }
    closed = !box->isVisible();
    if (!closed) box->done(QDialog::Rejected);  // never leave the test waiting
  });
  QtMessageService service;
  const Answer given = service.show(dialogWith(alternate, cancel));
  QVERIFY(found);
  QVERIFY(closed);
  QCOMPARE(int(given), answer);
}

void TestQtMessageService::showsTheDialog_data() {
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("shown");
  QTest::newRow("caution") << int(MessageDialog::Icon::Caution) << int(QMessageBox::Warning);
  QTest::newRow("information") << int(MessageDialog::Icon::Information)
                               << int(QMessageBox::Information);
  QTest::newRow("none") << int(MessageDialog::Icon::None) << int(QMessageBox::NoIcon);
}

// The icon asked for, no window title, message and explanation as plain text, the three
// buttons in the box with the action as its default and Cancel as its escape.
void TestQtMessageService::showsTheDialog() {
  QFETCH(int, icon);
  QFETCH(int, shown);
  MessageDialog dialog = dialogWith(true, true);
  dialog.icon = MessageDialog::Icon(icon);
  dialog.Message = QStringLiteral("<b>Sea</b> & sky");
  dialog.Explanation = QStringLiteral("<i>kept</i> as typed");
  bool seen = false;
  int seenIcon = -1;
  QString title;
  QStringList plainTexts;
  QStringList captions;
  QString defaultCaption;
  QString escapeCaption;
  ModalHelper::onNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    seen = true;
    seenIcon = int(box->icon());
    title = box->windowTitle();
    for (const QLabel* label : box->findChildren<QLabel*>())
      if (label->textFormat() == Qt::PlainText && !label->text().isEmpty())
        plainTexts << label->text();
    for (QAbstractButton* button : box->buttons())
      captions << button->text().remove(QLatin1Char('&'));
    captions.sort();
    if (box->defaultButton())
      defaultCaption = box->defaultButton()->text().remove(QLatin1Char('&'));
    if (box->escapeButton()) escapeCaption = box->escapeButton()->text().remove(QLatin1Char('&'));
    box->done(QDialog::Rejected);
  });
  QtMessageService service;
  service.show(dialog);
  QVERIFY(seen);
  QCOMPARE(seenIcon, shown);
  QCOMPARE(title, QString());
  plainTexts.sort();
  QCOMPARE(plainTexts, (QStringList{"<b>Sea</b> & sky", "<i>kept</i> as typed"}));
  QCOMPARE(captions, (QStringList{"Cancel", "Go", "Other"}));
  QCOMPARE(defaultCaption, QStringLiteral("Go"));
  QCOMPARE(escapeCaption, QStringLiteral("Cancel"));
}

QTEST_MAIN(TestQtMessageService)
#include "tst_qtmessageservice.moc"

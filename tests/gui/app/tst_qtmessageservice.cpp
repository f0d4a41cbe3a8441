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
  void keepingAnswerIsTheDefault_data();
  void keepingAnswerIsTheDefault();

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

namespace {
// The program's questions whose answer destroys or discards, with their captions: action,
// alternate, cancel (empty where not shown), the one that destroys and the one that keeps.
struct Destroying {
  const char* action;
  const char* alternate;
  const char* cancel;
  const char* destroys;
  const char* keeps;
};
constexpr Destroying kDestroying[] = {
    {"Delete Story Project", "", "Cancel", "Delete Story Project", "Cancel"},
    {"Import", "", "Cancel", "Import", "Cancel"},
    {"Use Complete Narvex", "", "Cancel", "Use Complete Narvex", "Cancel"},
    {"Cut the Value", "", "Cancel", "Cut the Value", "Cancel"},
    {"Try Again", "Discard", "Copy", "Discard", "Try Again"},
    {"Try Again", "Discard", "", "Discard", "Try Again"},
    {"Cancel", "Proceed anyway", "", "Proceed anyway", "Cancel"},
};

MessageDialog destroying(const Destroying& d) {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.Message = QStringLiteral("Do you really want to?");
  const auto button = [&d](const char* caption, bool cancel) {
    return DialogButton{QString::fromLatin1(caption), cancel, *caption != 0,
                        qstrcmp(caption, d.destroys) == 0};
  };
  dialog.ActionButton = button(d.action, false);
  dialog.AlternateActionButton = button(d.alternate, false);
  dialog.CancelButton = button(d.cancel, qstrcmp(d.cancel, "Cancel") == 0);
  if (!dialog.CancelButton.Visible) dialog.CancelButton.Caption = QStringLiteral("Cancel");
  return dialog;
}
}  // namespace

void TestQtMessageService::keepingAnswerIsTheDefault_data() {
  QTest::addColumn<int>("question");
  QTest::addColumn<int>("key");
  for (int i = 0; i < int(std::size(kDestroying)); ++i) {
    const Destroying& d = kDestroying[i];
    const QByteArray name = QByteArray(d.action) + (*d.alternate ? "/" : "") + d.alternate +
                            (*d.cancel ? "/" : "") + d.cancel;
    QTest::addRow("%s, Return", name.constData()) << i << int(Qt::Key_Return);
    QTest::addRow("%s, Enter", name.constData()) << i << int(Qt::Key_Enter);
    QTest::addRow("%s, Space", name.constData()) << i << int(Qt::Key_Space);
    QTest::addRow("%s, Escape", name.constData()) << i << int(Qt::Key_Escape);
  }
}

// A question whose answer destroys shows the answer that keeps as its default, with the focus:
// Return, Enter and Space on the box as it shows give that answer, and Escape never the one that
// destroys (it cancels, or leaves the box standing where no answer is a plain Cancel).
void TestQtMessageService::keepingAnswerIsTheDefault() {
  QFETCH(int, question);
  QFETCH(int, key);
  const Destroying& d = kDestroying[question];
  const MessageDialog dialog = destroying(d);
  QCOMPARE(dialog.DefaultButton() ? dialog.DefaultButton()->Caption : QString(),
           QString::fromLatin1(d.keeps));
  QString defaultCaption;
  QString focused;
  bool seen = false;
  ModalHelper::onNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return;
    seen = true;
    if (box->defaultButton())
      defaultCaption = box->defaultButton()->text().remove(QLatin1Char('&'));
    if (auto* button = qobject_cast<QAbstractButton*>(box->focusWidget()))
      focused = button->text().remove(QLatin1Char('&'));
    // The key as the display brings it: to the box's window, which hands it to its focus.
    QTest::keyClick(box->windowHandle(), Qt::Key(key));
    if (box->isVisible()) box->done(QDialog::Rejected);  // never leave the test waiting
  });
  QtMessageService service;
  const Answer given = service.show(dialog);
  QVERIFY(seen);
  QCOMPARE(defaultCaption, QString::fromLatin1(d.keeps));
  QCOMPARE(focused, QString::fromLatin1(d.keeps));
  const QString captions[] = {dialog.ActionButton.Caption, dialog.AlternateActionButton.Caption,
                              dialog.CancelButton.Caption};
  const QString answered = captions[int(given)];
  QVERIFY2(answered != QLatin1String(d.destroys), qPrintable(answered));
  if (key != Qt::Key_Escape) QCOMPARE(answered, QString::fromLatin1(d.keeps));
}

QTEST_MAIN(TestQtMessageService)
#include "tst_qtmessageservice.moc"

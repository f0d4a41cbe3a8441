// Project text that looks like markup is shown as it was typed, in the caption line above
// the pages and in the message boxes: never applied as bold text, an image or a link.
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"

#include "gui/app/QtMessageService.h"
#include "gui/controls/nxTextField.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include <optional>

namespace {
// True when the label reads its text as markup.
bool readsMarkup(const QLabel* label) {
  return label->textFormat() == Qt::RichText ||
         (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}
}  // namespace

class TestProjectTextPlain : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void titleShownAsTyped_data();
  void titleShownAsTyped();

private:
  QTemporaryDir m_dir;
  wStart* m_window = nullptr;
  std::optional<ProcessState> m_state;
};

void TestProjectTextPlain::initTestCase() {
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("plain.db")));
  QVERIFY(m_window);
}

void TestProjectTextPlain::cleanupTestCase() {
  delete m_window;
  Globals::reset();
}

void TestProjectTextPlain::titleShownAsTyped_data() {
  QTest::addColumn<QString>("title");
  QTest::newRow("bold") << QStringLiteral("<b>Sea");
  QTest::newRow("image and link") << QStringLiteral(
      "<img src=\"x.png\"> <a href=\"https://example.org\">Sea</a> &amp;");
}

void TestProjectTextPlain::titleShownAsTyped() {
  QFETCH(QString, title);
  {
    RecordingMessages saving;
    QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM Narvex")));
    m_window->lbProject_Opening();
    m_window->lbProject->clearSelection();
    m_window->StoryTitle->setText(title);
    m_window->btnAddUpdate->click();
    QVERIFY(saving.entries().isEmpty());
  }
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  m_window->lbProject->topLevelItem(0)->setSelected(true);

  // Every character of the title is drawn: the line is as wide as the plain text.
  const QLabel* caption = m_window->lblStoryCaption;
  QCOMPARE(caption->text(), title);
  QVERIFY(!readsMarkup(caption));
  QVERIFY(caption->sizeHint().width() >= caption->fontMetrics().horizontalAdvance(title));

  // The export's message names the title: the real message box shows it as typed.
  QtMessageService boxes;
  Dialogs::install(&boxes);
  RecordingFileDialogs files;
  files.choose(m_dir.filePath(QStringLiteral("sea.js")));
  QStringList texts;
  bool markup = false;
  ModalHelper::onNextModal([&texts, &markup](QWidget* modal) {
    for (const QLabel* label : modal->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      texts << label->text();
      markup = markup || readsMarkup(label);
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) box->buttons().value(0)->click();
  });
  m_window->btnExport->click();
  QCOMPARE(texts, (QStringList{QStringLiteral("Narvex was exported"),
                               QStringLiteral("Your Narvex '") + title +
                                   QStringLiteral("' has been exported.")}));
  QVERIFY(!markup);
}

QTEST_MAIN(TestProjectTextPlain)
#include "tst_projecttextplain.moc"

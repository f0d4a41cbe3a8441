// The file dialogs over QFileDialog: the folder they start in, the name they offer and the
// answer they give.
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "gui/app/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Sets an environment variable for its lifetime.
class EnvVar final {
public:
  EnvVar(const char* name, const QString& value)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    qputenv(name, value.toLocal8Bit());
  }
  ~EnvVar() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Shows the path in the dialog as a user would choose it, then accepts the dialog. While
// its name field has the focus, a dialog keeps the typed name on selectFile; once shown it
// may have taken the focus at any moment, so the focus is taken from it first.
void chooseAndAccept(QFileDialog* dialog, const QString& path) {
  if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
  dialog->selectFile(path);
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the choice
}
}  // namespace

class TestQtFileDialogs : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void startFolder();
  void choiceOrNothing_data();
  void choiceOrNothing();

private:
  std::optional<ProcessState> m_state;
};

void TestQtFileDialogs::init() { m_state.emplace(); }

void TestQtFileDialogs::cleanup() { m_state.reset(); }

// The dialogs start in the writer's documents folder (the home folder when there is
// none), never in the working directory, and later in the folder of the file chosen
// last while it exists; a proposed name is offered in the folder shown.
void TestQtFileDialogs::startFolder() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString home = dir.filePath(QStringLiteral("home"));
  const QString documents = home + QStringLiteral("/Documents");
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
  QVERIFY(QDir().mkpath(home) && QDir().mkpath(elsewhere));
  const EnvVar homeVar("HOME", home);
  // The working directory is a folder of its own, not one the dialogs may start in.
  const QString working = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir.path()));

  QtFileDialogs dialogs;
  QString shownFolder;
  QString offered;
  // Answers the next dialog: cancels it, or chooses the path.
  const auto answer = [&](const QString& choose) {
    ModalHelper::onNextModal([&shownFolder, &offered, choose](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      shownFolder = canonical(dialog->directory().absolutePath());
      offered = dialog->selectedFiles().value(0);
      if (choose.isEmpty()) {
        dialog->reject();
        return;
      }
      chooseAndAccept(dialog, choose);
    });
  };

  answer({});
  QCOMPARE(dialogs.saveFileName(QStringLiteral("story.js"), {}), QString());
  QCOMPARE(shownFolder, canonical(home));
  QCOMPARE(canonical(QFileInfo(offered).path()), canonical(home));
  QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("story.js"));

  QVERIFY(QDir().mkpath(documents));
  answer({});
  QCOMPARE(dialogs.openFileName({}), QString());
  QCOMPARE(shownFolder, canonical(documents));

  // A cancelled dialog leaves the start folder; a chosen file moves it, for both kinds.
  const QString chosen = elsewhere + QStringLiteral("/out.js");
  answer(chosen);
  QCOMPARE(canonical(QFileInfo(dialogs.saveFileName(QStringLiteral("story.js"), {})).path()),
           canonical(elsewhere));
  answer({});
  dialogs.openFileName({});
  QCOMPARE(shownFolder, canonical(elsewhere));

  QVERIFY(QDir(elsewhere).removeRecursively());
  answer({});
  dialogs.saveFileName(QStringLiteral("story.js"), {});
  QCOMPARE(shownFolder, canonical(documents));
  QVERIFY(QDir::setCurrent(working));
}

void TestQtFileDialogs::choiceOrNothing_data() {
  QTest::addColumn<bool>("save");
  QTest::addColumn<bool>("choose");
  QTest::newRow("save, chosen") << true << true;
  QTest::newRow("save, cancelled") << true << false;
  QTest::newRow("open, chosen") << false << true;
  QTest::newRow("open, cancelled") << false << false;
}

// A chosen file is what the dialog gives back; a cancelled dialog gives nothing, whatever
// file it showed.
void TestQtFileDialogs::choiceOrNothing() {
  QFETCH(bool, save);
  QFETCH(bool, choose);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const EnvVar homeVar("HOME", dir.path());
  // A new file to save, an existing one to open.
  const QString file = dir.filePath(save ? QStringLiteral("new.js") : QStringLiteral("story.js"));
  if (!save) {
    QFile existing(file);
    QVERIFY(existing.open(QIODevice::WriteOnly));
  }
  bool asked = false;
  ModalHelper::onNextModal([&asked, &file, choose](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return;
    asked = true;
    if (choose) {
      chooseAndAccept(dialog, file);
    } else {
      dialog->selectFile(file);
      dialog->reject();
    }
  });
  QtFileDialogs dialogs;
  const QString given =
      save ? dialogs.saveFileName(QStringLiteral("story.js"), {}) : dialogs.openFileName({});
  QVERIFY(asked);
  if (choose) {
    QCOMPARE(QFileInfo(given).fileName(), QFileInfo(file).fileName());
    QCOMPARE(canonical(QFileInfo(given).path()), canonical(dir.path()));
  } else {
    QCOMPARE(given, QString());
  }
}

int main(int argc, char** argv) {
  // The dialogs keep their state in the user's settings: a folder that outlives the
  // application, which writes them last.
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestQtFileDialogs test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_qtfiledialogs.moc"

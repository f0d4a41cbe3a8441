#include "gui/app/wLogin.h"

#include "gui/app/App.h"

#include "core/app/AppStatistic.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/Logos.h"
#include "core/app/UpdateCheck.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

#include <limits>

namespace {
QPointer<wLogin> g_window;
// A transfer started ahead of the window (startUpdateCheck), until the window adopts it.
QPointer<UpdateCheckTask> g_earlyCheck;
}  // namespace

wLogin* wLogin::instance() {
  if (!g_window) g_window = new wLogin();
  return g_window;
}

void wLogin::destroy() {
  delete g_earlyCheck.data();
  delete g_window.data();
}

void wLogin::startUpdateCheck() {
  if (g_earlyCheck) return;
  // Owned by the application until the window adopts it, so that it ends with the run.
  g_earlyCheck = new UpdateCheckTask(QCoreApplication::instance());
  g_earlyCheck->start();
}

wLogin::wLogin() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("wLogin"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Narvex"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(452, 217);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  cnvLogo = new QLabel(this);
  cnvLogo->setObjectName(QStringLiteral("cnvLogo"));
  cnvLogo->setGeometry(20, 20, 100, 100);
  cnvLogo->setAttribute(Qt::WA_TranslucentBackground);
  cnvLogo->setPixmap(QPixmap::fromImage(NarvexLogoNeu100x100()));

  gbDB = new QGroupBox(this);
  gbDB->setObjectName(QStringLiteral("gbDB"));
  gbDB->setGeometry(20, 152, 100, 52);
  gbDB->setTitle(QStringLiteral("Set DB Version"));
  QFont font = gbDB->font();
  font.setPointSize(11);
  gbDB->setFont(font);

  // The group's children are placed in window coordinates minus the group's origin.
  txtDBVersion = new QLineEdit(gbDB);
  txtDBVersion->setObjectName(QStringLiteral("txtDBVersion"));
  txtDBVersion->setGeometry(27 - 20, 175 - 152, 41, 22);
  txtDBVersion->setFrame(true);
  QPalette colours = txtDBVersion->palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  txtDBVersion->setPalette(colours);

  Button1 = new QPushButton(gbDB);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(74 - 20, 175 - 152, 43, 20);
  Button1->setText(QStringLiteral("Set!"));
  Button1->setAutoDefault(false);
  Button1->setDefault(false);

  setTabOrder(txtDBVersion, Button1);
  connect(Button1, &QPushButton::clicked, this, &wLogin::Button1_Pressed);
}

void wLogin::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_opened) return;
  m_opened = true;
  // Before the first paint, so the window is drawn once, at its final height, while the
  // transfer already runs.
  Event_Opening();
  // Should no paint come (a minimised window), the check goes on after a moment anyway.
  QTimer::singleShot(500, this, &wLogin::markPainted);
}

void wLogin::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!m_painted) QTimer::singleShot(0, this, &wLogin::markPainted);
}

void wLogin::Event_Opening() {
  gbDB->hide();
  resize(width(), 163);
  CheckForUpdate();
}

void wLogin::CheckForUpdate() {
  if (m_update) return;
  if (g_earlyCheck) {
    m_update = g_earlyCheck;
    g_earlyCheck = nullptr;
    m_update->setParent(this);
  } else {
    m_update = new UpdateCheckTask(this);
    m_update->start();
  }
  if (m_update->isDone()) {
    const std::optional<QString> published = m_update->result();
    QTimer::singleShot(0, this, [this, published] {
      updateChecked(published.has_value(), published.value_or(QString()));
    });
  } else {
    connect(m_update, &UpdateCheckTask::finished, this, &wLogin::updateChecked);
  }
}

void wLogin::markPainted() {
  if (m_painted) return;
  m_painted = true;
  if (m_published)
    finishOpening();
  else
    emit PrepareMainWindow();
}

void wLogin::updateChecked(bool found, const QString& published) {
  m_published = found ? std::optional<QString>(published) : std::optional<QString>(std::nullopt);
  // The question and the hand-off come only once the start window has been painted.
  if (m_painted) finishOpening();
}

void wLogin::finishOpening() {
  if (m_finished || !m_published) return;
  m_finished = true;
  if (UpdateCheck::answer(App::Version(), *m_published) == UpdateCheck::Outcome::Quit) {
    QCoreApplication::quit();
    return;
  }
  handOff();
}

void wLogin::handOff() {
  // Recording the start runs on the statistics worker; nothing here waits for the server.
  if (Globals::nxStatistic)
    Globals::nxStatistic->Start(AppStatistic::userValue(), AppStatistic::computerValue(),
                                QSysInfo::prettyProductName(), App::Version());
  emit OpenMainWindow();
  CloseApp = false;
  close();
  // Its window goes now, while the window system has little to do: once the main window's
  // first picture is on its way, letting go of this one's would wait for that.
  destroy();
}

void wLogin::Event_Closing() {
  if (CloseApp) QCoreApplication::quit();
}

void wLogin::closeEvent(QCloseEvent* event) {
  Event_Closing();
  event->accept();
}

void wLogin::Button1_Pressed() {
  const QString typed = txtDBVersion->text();
  if (typed.isEmpty()) return;
  // Only a whole number within the range of user_version ever reaches the statement.
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
  bool ok = number.match(typed).hasMatch();
  qlonglong value = 0;
  if (ok) value = typed.toLongLong(&ok);
  if (!ok || value < std::numeric_limits<qint32>::min() ||
      value > std::numeric_limits<qint32>::max()) {
    reportChangeError(QStringLiteral("the version must be a whole number from %1 to %2")
                          .arg(std::numeric_limits<qint32>::min())
                          .arg(std::numeric_limits<qint32>::max()));
    return;
  }
  if (!Globals::db || !Globals::db->isOpen()) {
    reportChangeError(QStringLiteral("the database is not open"));
    return;
  }
  if (!Globals::db->exec(QStringLiteral("PRAGMA user_version=%1").arg(value))) {
    reportChangeError(Globals::db->errorText());
    return;
  }
  Dialogs::plain(QStringLiteral("DB User Version was set to ") + typed);
}

#include "wLogin.h"

#include "App.h"
#include "mainwindow/wStart.h"

#include "app/AppStatistic.h"
#include "app/Globals.h"
#include "app/Logos.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

wLogin* wLogin::instance() {
  static QPointer<wLogin> window;
  if (!window) window = new wLogin();
  return window;
}

wLogin::wLogin() : QWidget(nullptr) {
  setObjectName(QStringLiteral("wLogin"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Narvex"));
  setFixedSize(420, 163);
  cnvLogo = new QLabel(this);
  cnvLogo->setObjectName(QStringLiteral("cnvLogo"));
  cnvLogo->setGeometry(20, 20, 100, 100);
  cnvLogo->setPixmap(QPixmap::fromImage(NarvexLogoNeu100x100()));
}

void wLogin::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_opened) {
    m_opened = true;
    QTimer::singleShot(0, this, &wLogin::Opening);
  }
}

void wLogin::Opening() {
  if (Globals::nxStatistic)
    Globals::nxStatistic->Start(QString(), QString(), QSysInfo::prettyProductName(), App::Version());
  wStart::instance()->Show();
  CloseApp = false;
  close();
}

void wLogin::closeEvent(QCloseEvent* event) {
  if (CloseApp) QCoreApplication::quit();
  event->accept();
}

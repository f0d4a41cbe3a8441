#include "gui/mainwindow/wStart.h"

#include "gui/app/App.h"
#include "gui/app/MainMenuBar.h"
#include "gui/app/ctEncDecDB.h"
#include "gui/controls/ctHelp.h"

#include "core/app/Globals.h"
#include "core/app/Logos.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace {
QPointer<wStart> g_window;
}

wStart* wStart::instance() {
  if (!g_window) g_window = new wStart();
  return g_window;
}

bool wStart::exists() { return !g_window.isNull(); }

wStart::wStart() : QMainWindow(nullptr) {
  setObjectName(QStringLiteral("wStart"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Narvex"));
  resize(1400, 1000);
  setMenuBar(MainMenuBar::instance());

  auto* central = new QWidget(this);
  setCentralWidget(central);
  cnvLogo = new QLabel(central);
  cnvLogo->setObjectName(QStringLiteral("cnvLogo"));
  cnvLogo->setGeometry(20, 20, 50, 50);
  cnvLogo->setAttribute(Qt::WA_TranslucentBackground);
  cnvLogo->setPixmap(QPixmap::fromImage(NarvexLogoNeu050x050()));

  lblVersion = new QLabel(central);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblVersion->setGeometry(80, 35, 400, 20);
  lblVersion->setText(App::Version() + QStringLiteral(", DB version ") + Globals::dbversion);

  ctHTML = new ctHelp(central);
  ctHTML->setGeometry(990, 20, 390, 590);
  ctHTML->setObjectName(QStringLiteral("ctHTML"));

  ctEncDecDB1 = new ctEncDecDB(central);
  ctEncDecDB1->setGeometry(20, 967, 272, 26);
  ctEncDecDB1->setObjectName(QStringLiteral("ctEncDecDB1"));
  ctEncDecDB1->setVisible(false);
  connect(ctEncDecDB1, &ctEncDecDB::Opening, this, &wStart::ctEncDecDB1_Opening);
  ctEncDecDB1->RunOpening();
}

void wStart::Show() {
  showMaximized();
  raise();
  activateWindow();
}

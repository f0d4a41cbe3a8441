// Start-up benchmark: measures, in one run, the cold start of a bare Qt window, of the
// application object up to the end of its opening sequence (the start window shown)
// and up to the main window, with the statistics and update servers out of reach
// (nothing listens on their ports). Then the statistics record and the update check
// alone against servers that accept connections and never answer, which only their
// time-outs end.
#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/AppConfig.h"
#include "core/app/AppStatistic.h"
#include "core/app/AppVersion.h"
#include "core/app/UpdateCheck.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A socket on a free port of 127.0.0.1, listening when listen is set (connections then
// complete but nothing ever answers); -1 on failure.
int localSocket(bool listen, int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      (listen && ::listen(fd, 8) != 0)) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

void pointServersAt(int port) {
  qputenv(AppConfig::environmentName(AppConfig::Key::StatPort).toLatin1().constData(),
          QByteArray::number(port));
  qputenv(AppConfig::environmentName(AppConfig::Key::UpdateServer).toLatin1().constData(),
          "https://127.0.0.1:" + QByteArray::number(port));
  AppConfig::reload();
}
}  // namespace

int main(int argc, char** argv) {
  QTextStream out(stdout);
  int deadPort = 0;
  ::close(localSocket(false, deadPort));  // nothing listens there any more
  pointServersAt(deadPort);

  QElapsedTimer total;
  total.start();
  App app(argc, argv);
  const qint64 appObject = total.nsecsElapsed();

  QElapsedTimer bare;
  bare.start();
  {
    QWidget window;
    window.show();
    QCoreApplication::processEvents();
  }
  const qint64 bareWindow = bare.nsecsElapsed();

  QElapsedTimer opening;
  qint64 openingNs = 0;
  qint64 mainWindowNs = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &app, [&] {
    if (wStart::exists() && wStart::instance()->isVisible()) {
      mainWindowNs = opening.nsecsElapsed();
      poll.stop();
      QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
  });
  App::Steps steps = App::defaultSteps();
  auto showLogin = steps.showLogin;
  steps.showLogin = [&] {
    showLogin();
    openingNs = opening.nsecsElapsed();
    poll.start(1);
  };
  app.setSteps(steps);
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);  // guard
  opening.start();
  app.run();

  out << "application object: " << appObject / 1000 << " us\n";
  out << "bare window shown: " << bareWindow / 1000 << " us\n";
  out << "opening sequence (servers down): " << openingNs / 1000 << " us\n";
  out << "up to the main window (servers down): " << mainWindowNs / 1000 << " us\n";

  int silentPort = 0;
  const int silent = localSocket(true, silentPort);
  if (silent >= 0) {
    pointServersAt(silentPort);
    QElapsedTimer t;
    t.start();
    {
      AppStatistic statistic;
      statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"),
                      appVersionText());
    }
    const qint64 statisticNs = t.nsecsElapsed();
    t.restart();
    UpdateCheck::publishedVersion();
    const qint64 updateNs = t.nsecsElapsed();
    ::close(silent);
    out << "statistics connect + Start (server never answers): " << statisticNs / 1000000
        << " ms\n";
    out << "update check (server never answers): " << updateNs / 1000000 << " ms\n";
  }
  return 0;
}

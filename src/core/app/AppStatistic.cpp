#include "core/app/AppStatistic.h"

#include "core/app/AppConfig.h"
#include "core/app/AppPaths.h"
#include "core/app/Clock.h"
#include "core/app/StatisticLink.h"
#include "core/app/ThreadPriority.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QSysInfo>

#include <mysql.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {
using SteadyClock = std::chrono::steady_clock;

void bindText(MYSQL_BIND& b, QByteArray& text, unsigned long& length) {
  length = static_cast<unsigned long>(text.size());
  b.buffer_type = MYSQL_TYPE_STRING;
  b.buffer = text.data();
  b.buffer_length = length;
  b.length = &length;
}

QString randomHex() {
  std::array<quint32, 8> random{};
  QRandomGenerator::system()->fillRange(random.data(), random.size());
  return QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(random.data()), sizeof random).toHex());
}

QString salt() {
  const QString configured = AppConfig::value(AppConfig::Key::StatSalt);
  if (!configured.isEmpty()) return configured;
  const QString installation = AppStatistic::installationSalt();
  if (!installation.isEmpty()) return installation;
  // Nothing can be kept: a salt of this run only, kept nowhere, rather than none, which
  // would give every installation the same value for the same login name.
  static const QString run = randomHex();
  return run;
}

QString saltedHash(const char* kind, const QByteArray& value) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(salt().toUtf8());
  hash.addData(QByteArrayView(kind));
  hash.addData(value);
  return QString::fromLatin1(hash.result().toHex());
}

bool isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// How long the destructor lets a given-up exchange wind down before leaving the worker
// to end on its own.
constexpr auto kWindDown = std::chrono::milliseconds(1000);
}  // namespace

// The worker thread with its queue of exchanges, and the state only it touches (the
// connection, the row's id and the start time). Shared with the thread, so that a worker
// left to end on its own never outlives what it uses.
struct AppStatistic::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool stopping = false;
  std::atomic<bool> abandoned{false};
  std::thread thread;

  StatisticLink link{abandoned};
  qint64 idTable = 0;
  QDateTime dStart;

  static void post(const std::shared_ptr<Worker>& self, std::function<void()> job) {
    std::lock_guard lock(self->mutex);
    if (self->stopping) return;
    self->jobs.push_back(std::move(job));
    if (!self->thread.joinable()) self->thread = std::thread([keep = self] { keep->run(); });
    self->wake.notify_one();
  }

  void run() {
    lowerCurrentThreadPriority();
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (abandoned.load()) jobs.clear();
      if (jobs.empty()) {
        if (stopping) break;
        continue;
      }
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      lock.unlock();
      job();
      lock.lock();
      busy = false;
      if (jobs.empty()) idle.notify_all();
    }
    link.close();
    idle.notify_all();
  }

  bool waitForIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, timeout, [this] { return !busy && jobs.empty(); });
  }

  // Each exchange has its own total deadline, counted from when it begins.
  static StatisticLink::Deadline deadline(const StatisticSettings& s) {
    return SteadyClock::now() + std::chrono::seconds(s.timeoutSeconds);
  }
};

AppStatistic::AppStatistic() : m_worker(std::make_shared<Worker>()) {
  Worker* w = m_worker.get();
  Worker::post(m_worker, [w, s = StatisticSettings::fromConfig()] {
    w->link.connect(s, Worker::deadline(s));
  });
}

AppStatistic::~AppStatistic() {
  {
    std::lock_guard lock(m_worker->mutex);
    m_worker->stopping = true;
    m_worker->abandoned = true;
    m_worker->wake.notify_one();
  }
  if (!m_worker->thread.joinable()) return;
  if (m_worker->waitForIdle(kWindDown))
    m_worker->thread.join();
  else
    m_worker->thread.detach();  // it ends with its exchange and keeps its own state alive
}

bool AppStatistic::recording() const { return !isDebugBuild() || DebugBuildStatistic; }

bool AppStatistic::waitForIdle(int timeoutMs) const {
  return m_worker->waitForIdle(std::chrono::milliseconds(qMax(0, timeoutMs)));
}

void AppStatistic::Start(const QString& user, const QString& compid, const QString& systemversion,
                         const QString& appversion) {
  Worker* w = m_worker.get();
  std::array<QByteArray, 4> values{user.toUtf8(), compid.toUtf8(), systemversion.toUtf8(),
                                   appversion.toUtf8()};
  Worker::post(m_worker, [w, values, record = recording(), started = Clock::now(),
                          s = StatisticSettings::fromConfig()]() mutable {
    const auto deadline = Worker::deadline(s);
    if (!w->link.connect(s, deadline) || !record) return;
    w->dStart = started;
    std::array<unsigned long, 4> lengths{};
    std::array<MYSQL_BIND, 4> params{};
    for (std::size_t i = 0; i < values.size(); ++i) bindText(params[i], values[i], lengths[i]);
    qint64 id = 0;
    if (w->link.execute(
            "INSERT INTO narvex (user, compid, systemversion, appversion) VALUES (?, ?, ?, ?)",
            params.data(), &id, deadline))
      w->idTable = id;
  });
}

void AppStatistic::Stop() {
  Worker* w = m_worker.get();
  Worker::post(m_worker,
               [w, record = recording(), quit = Clock::now(), s = StatisticSettings::fromConfig()] {
                 // Without a recorded start there is no duration to write and no reason to wait for
                 // the server at the end of the run.
                 if (!w->dStart.isValid()) return;
                 const auto deadline = Worker::deadline(s);
                 if (!w->link.connect(s, deadline) || !record) return;
                 QByteArray tsquit = sqlDateTime(quit).toUtf8();
                 QByteArray duration = durationText(w->dStart, quit).toUtf8();
                 long long id = w->idTable;
                 std::array<unsigned long, 2> lengths{};
                 std::array<MYSQL_BIND, 3> params{};
                 bindText(params[0], tsquit, lengths[0]);
                 bindText(params[1], duration, lengths[1]);
                 params[2].buffer_type = MYSQL_TYPE_LONGLONG;
                 params[2].buffer = &id;
                 w->link.execute("UPDATE narvex SET tsquit=?, sessionduration=? WHERE id=?",
                                 params.data(), nullptr, deadline);
               });
  const int waitMs = 1000 * qMax(0, AppConfig::intValue(AppConfig::Key::StatStopWait));
  if (!waitForIdle(waitMs)) m_worker->abandoned = true;
}

QString AppStatistic::installationSalt() {
  const QString file = AppPaths::userSettingsFile();
  if (file.isEmpty()) return {};
  const QString key = QStringLiteral("Statistics/Salt");
  QSettings settings(file, QSettings::IniFormat);
  QString value = settings.value(key).toString();
  if (!value.isEmpty()) return value;
  AppPaths::makePrivateDir(QFileInfo(file).absolutePath());
  value = randomHex();
  settings.setValue(key, value);
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    // Settings objects of the same file share what is not yet written: a later read
    // must not hand out this salt as if it had been kept.
    settings.remove(key);
    return {};
  }
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  return value;
}

QString AppStatistic::userValue() {
  QByteArray login = qgetenv("USER");
  if (login.isEmpty()) login = qgetenv("LOGNAME");
  if (login.isEmpty()) login = qgetenv("USERNAME");
  return saltedHash("user:", login);
}

QString AppStatistic::computerValue() {
  QByteArray id = QSysInfo::machineUniqueId();
  if (id.isEmpty()) id = QSysInfo::machineHostName().toUtf8();
  return saltedHash("computer:", id);
}

QString AppStatistic::durationText(const QDateTime& from, const QDateTime& to) {
  qint64 years = 0;
  qint64 months = 0;
  qint64 days = 0;
  qint64 rest = 0;
  if (from.isValid() && to.isValid() && from < to) {
    QDateTime at = from;
    while (at.addYears(1) <= to) {
      at = at.addYears(1);
      ++years;
    }
    while (at.addMonths(1) <= to) {
      at = at.addMonths(1);
      ++months;
    }
    days = at.daysTo(to);
    if (at.addDays(days) > to) --days;
    at = at.addDays(days);
    rest = at.secsTo(to);
  }
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(years)
      .arg(months)
      .arg(days)
      .arg(rest / 3600)
      .arg(rest / 60 % 60)
      .arg(rest % 60);
}

QString AppStatistic::sqlDateTime(const QDateTime& time) {
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

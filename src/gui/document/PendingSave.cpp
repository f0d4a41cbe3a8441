#include "gui/document/PendingSave.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Every pending save alive, in the order they were made.
QList<PendingSave*> g_all;
// The saves whose change waits after a failed write, the last failure last.
QList<PendingSave*> g_failing;
QString g_notice;
PendingSave::NoticeView g_noticeView;
// The save whose write runs aside; one at a time. Set and cleared on the window's thread.
PendingSave* g_aside = nullptr;
// True on the thread of the write aside while it writes.
thread_local bool t_writingAside = false;

const QString kKept =
    QStringLiteral("What you typed is kept, and saved as soon as the database is free.");
const QString kFull = QStringLiteral(
    "The disk that holds the database is full. What you typed is kept on screen, and saved "
    "once there is room again: free some space on that disk, for instance by deleting or "
    "moving files you no longer need.");
const QString kLockedFields = QStringLiteral(
    "The fields where this happened are read-only now, and what you typed in them is kept on "
    "screen. Once the database can be written again, open the project anew: what you typed is "
    "saved then, and the fields take changes again.");

QList<QPointer<PendingSave>> alive() {
  QList<QPointer<PendingSave>> all;
  for (PendingSave* save : std::as_const(g_all)) all << save;
  return all;
}

// While one lives, the connection waits at most ms for a lock another connection holds.
class BusyWait final {
public:
  BusyWait(Db* db, int ms) : m_db(db) {
    if (!m_db) return;
    m_was = m_db->busyTimeout();
    m_db->setBusyTimeout(ms);
  }
  ~BusyWait() {
    // On the window's thread the write may have closed the database (a project found gone).
    if (m_db && (t_writingAside || m_db == Globals::db.get())) m_db->setBusyTimeout(m_was);
  }
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

private:
  Db* m_db = nullptr;
  int m_was = 0;
};

QString fateOf(bool full, bool lasting) {
  if (lasting) return kLockedFields;
  return full ? kFull : kKept;
}
}  // namespace

PendingSave::PendingSave(QObject* owner, Lock lock)
    : QObject(owner), m_lock(std::move(lock)), m_pause(new QTimer(this)) {
  Q_ASSERT_X(m_lock, "PendingSave", "the owner's lock is required");
  m_pause->setObjectName(QStringLiteral("typingPause"));
  m_pause->setSingleShot(true);
  m_pause->setInterval(PauseMs);
  // Also under a dialog: nothing this write tells stands in anyone's way.
  connect(m_pause, &QTimer::timeout, this, [this] { pauseEnded(); });
  g_all.append(this);
}

PendingSave::~PendingSave() {
  // A write running aside ends first; what it brought has no one left to tell.
  if (m_aside.valid()) {
    m_aside.wait();
    g_aside = nullptr;
  }
  g_all.removeOne(this);
  setFailure({});
}

void PendingSave::changed(Take take) {
  change(std::move(take));
  m_pause->start();
}

void PendingSave::change(Take take) {
  // Values taken before stay with the write until these are taken: they are older.
  m_take = std::move(take);
  ++m_changes;
}

void PendingSave::take() {
  if (!m_take) return;
  // Moved out first: the reading may bring a change of its own.
  const Take take = std::exchange(m_take, {});
  m_write = take();
}

void PendingSave::discard() {
  if (m_aside.valid()) waitAside();
  const bool was = isPending();
  if (was) clear();
  setFailure({});
  if (was) emit discarded();
}

void PendingSave::clear() {
  m_pause->stop();
  m_soon = false;
  m_take = {};
  m_write = {};
  setFailure({});
  emit settled();
}

void PendingSave::setFailure(const QString& text) {
  m_failure = text;
  g_failing.removeOne(this);
  if (!text.isEmpty()) g_failing.append(this);
  const QString notice = g_failing.isEmpty() ? QString() : g_failing.constLast()->m_failure;
  if (notice == g_notice) return;
  g_notice = notice;
  if (g_noticeView) g_noticeView(g_notice);
}

QString PendingSave::notice() { return g_notice; }

void PendingSave::setNoticeView(NoticeView view) {
  g_noticeView = std::move(view);
  if (g_noticeView) g_noticeView(g_notice);
}

PendingSave::Outcome PendingSave::run(QStringList& reasons) {
  // Over the program's connection only once no write runs aside, whose lock it would meet.
  waitAside();
  m_pause->stop();
  take();
  const quint64 change = m_changes;
  // A copy: the write may bring a change of its own.
  const Write write = m_write;
  Report report;
  {
    HeldMessages held;
    // A file that turned writable since the connection found it read-only takes this write.
    if (Globals::db) Globals::db->regainWrites();
    const BusyWait wait(Globals::db.get(), BusyWaitMs);
    if (!write)
      report.written = true;
    else if (Globals::db)
      report.written = write.store(*Globals::db);
    else
      reportChangeError(QStringLiteral("database is not open"));
    report.held = held.messages();
  }
  return conclude(report, change, reasons);
}

PendingSave::Outcome PendingSave::conclude(const Report& report, quint64 change,
                                           QStringList& reasons) {
  const auto has = [&report](HeldMessages::Kind kind) {
    return std::any_of(report.held.begin(), report.held.end(),
                       [kind](const HeldMessages::Message& m) { return m.kind == kind; });
  };
  reasons.clear();
  for (const HeldMessages::Message& message : report.held)
    if (!message.text.isEmpty()) reasons << message.text;
  if (report.written || has(HeldMessages::Kind::ProjectGone)) {
    // Written, or nothing can take the change any more.
    if (m_changes == change && isPending()) clear();
    setFailure({});
    return report.written ? Outcome::Written : Outcome::Gone;
  }
  const bool lasting = has(HeldMessages::Kind::Lasting);
  const bool full = has(HeldMessages::Kind::Full);
  // Discarded meanwhile (by what the write reported): nothing of it waits.
  if (isPending())
    setFailure(QStringList(reasons).join(QLatin1Char('\n')) +
               (reasons.isEmpty() ? QString() : QStringLiteral("\n")) + fateOf(full, lasting));
  if (lasting) return Outcome::Lasting;
  return full ? Outcome::Full : Outcome::Failed;
}

void PendingSave::pauseEnded() {
  if (!isPending()) return;
  // One write runs aside at a time: this one follows once that has ended.
  if (g_aside) {
    m_pause->start();
    return;
  }
  begin();
}

void PendingSave::writeSoon() {
  if (!isPending()) return;
  // One write runs aside at a time: this one starts the moment that has ended (the pause
  // stays set, should that write never end here).
  if (g_aside) {
    m_soon = true;
    return;
  }
  m_pause->stop();
  begin();
}

void PendingSave::beginSoon() {
  while (!g_aside) {
    const QList<QPointer<PendingSave>> all = alive();
    const auto next = std::find_if(all.begin(), all.end(), [](const QPointer<PendingSave>& save) {
      return save && save->m_soon;
    });
    if (next == all.end()) return;
    PendingSave* save = *next;
    save->m_soon = false;
    if (!save->isPending()) continue;
    save->m_pause->stop();
    save->begin();
  }
}

void PendingSave::begin() {
  m_soon = false;
  take();
  Db* db = Globals::db.get();
  // Aside where the write reaches nothing but the connection, and no transaction of the
  // window's stands open on it.
  if (!m_write || !m_write.aside || !db || !db->isOpen() || db->inTransaction()) {
    flush();
    return;
  }
  m_asideChange = m_changes;
  g_aside = this;
  // The write holds the connection from its first statement to its last: every other use of
  // it, on the window's thread too, waits until the write has ended.
  auto started = std::make_shared<std::promise<void>>();
  std::future<void> holding = started->get_future();
  m_aside = std::async(std::launch::async, [this, store = m_write.store, db, started] {
    Report report;
    t_writingAside = true;
    {
      const Db::Use use(*db);
      started->set_value();
      HeldMessages held;
      // A file that turned writable since the connection found it read-only takes this write.
      db->regainWrites();
      const BusyWait wait(db, BusyWaitMs);
      report.written = store(*db);
      report.held = held.messages();
    }
    t_writingAside = false;
    // This save outlives the write: its end waits for it.
    QMetaObject::invokeMethod(
        this, [this] { asideEnded(); }, Qt::QueuedConnection);
    return report;
  });
  // Nothing of the window's thread comes between: the write has the connection first.
  holding.wait();
}

void PendingSave::asideEnded() {
  // Taken already by a wait for it.
  if (!m_aside.valid()) return;
  const Report report = m_aside.get();
  g_aside = nullptr;
  const QPointer<PendingSave> self(this);
  QStringList reasons;
  QString fate;
  const Outcome outcome = follow(conclude(report, m_asideChange, reasons), fate);
  // A write asked for meanwhile starts now, once what ended has been taken (this may run
  // inside a wait for the write, which goes on to write on the window's thread itself); this
  // save's own, after a failure that may pass, only after the pause, as every try again.
  if (outcome == Outcome::Failed || outcome == Outcome::Full) m_soon = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { beginSoon(); }, Qt::QueuedConnection);
  if (!self) return;
  // What is gone is told as a flush tells it; the project gone, by the handler.
  if (outcome == Outcome::Gone) {
    if (Dialogs::projectGoneHandler()) {
      reportProjectGone();
    } else {
      for (const QString& reason : std::as_const(reasons)) Dialogs::plain(reason);
    }
  }
}

void PendingSave::waitAside() {
  PendingSave* save = g_aside;
  if (!save) return;
  save->m_aside.wait();
  save->asideEnded();
}

PendingSave::Outcome PendingSave::retry(QStringList& reasons) {
  const Outcome outcome = run(reasons);
  // The lock passes, or space comes free: tried again until it goes in.
  if ((outcome == Outcome::Failed || outcome == Outcome::Full) && isPending()) m_pause->start();
  return outcome;
}

PendingSave::Outcome PendingSave::follow(Outcome outcome, QString& fate) {
  // The lock passes, or space comes free: tried again until it goes in.
  if ((outcome == Outcome::Failed || outcome == Outcome::Full) && isPending()) m_pause->start();
  switch (outcome) {
    case Outcome::Written:
      break;
    case Outcome::Failed:
    case Outcome::Full:
      fate = fateOf(outcome == Outcome::Full, false);
      break;
    case Outcome::Lasting:
      m_lock();
      fate = kLockedFields;
      break;
    case Outcome::Gone:
      // Said by the main window; without it the project's rows are as good as read-only.
      m_lock();
      break;
  }
  return outcome;
}

PendingSave::Outcome PendingSave::attempt(QStringList& reasons, QString& fate) {
  return follow(run(reasons), fate);
}

bool PendingSave::flush() {
  if (!isPending()) return true;
  const QPointer<PendingSave> self(this);
  QStringList reasons;
  QString fate;
  // A failure is told by the notice; a project gone, by the handler or the plain box.
  if (attempt(reasons, fate) == Outcome::Gone)
    for (const QString& reason : std::as_const(reasons)) Dialogs::plain(reason);
  return !self || !isPending();
}

bool PendingSave::lies(const QObject* within) const {
  if (!within) return true;
  for (const QObject* o = parent(); o; o = o->parent())
    if (o == within) return true;
  return false;
}

QList<PendingSave*> PendingSave::pending(const QObject* within) {
  QList<PendingSave*> saves;
  for (PendingSave* save : std::as_const(g_all))
    if (save->isPending() && save->lies(within)) saves << save;
  return saves;
}

bool PendingSave::flushAll(const QObject* within) {
  bool all = true;
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->lies(within) && !save->flush()) all = false;
  return all;
}

QString PendingSave::flushBeforeStep(const QObject* within) {
  QStringList reasons;
  QStringList fates;
  for (const QPointer<PendingSave>& save : alive()) {
    if (!save || !save->isPending() || !save->lies(within)) continue;
    QStringList its;
    QString fate;
    const Outcome outcome = save->attempt(its, fate);
    if (outcome == Outcome::Written) continue;
    if (outcome == Outcome::Gone) {
      for (const QString& reason : std::as_const(its)) Dialogs::plain(reason);
      continue;
    }
    for (const QString& reason : std::as_const(its))
      if (!reasons.contains(reason)) reasons << reason;
    if (!fates.contains(fate)) fates << fate;
  }
  if (fates.isEmpty()) return {};
  if (!reasons.isEmpty()) fates.prepend(reasons.join(QLatin1Char('\n')));
  return fates.join(QStringLiteral("\n\n"));
}

bool PendingSave::anyPending() {
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->isPending()) return true;
  return false;
}

void PendingSave::discardAll(const QObject* within) {
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->lies(within)) save->discard();
}

#include "gui/controls/PendingSave.h"

#include "gui/controls/TextAreas.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
// Every pending save alive, in the order they were made.
QList<PendingSave*> g_all;
// Told in the run of failures going on: since the last write that succeeded.
PendingSave::Told g_told;

// The wait for a lock that the connection has for every other write.
constexpr int kConnectionWait = -1;

const QString kKept =
    QStringLiteral("What you typed is kept, and saved as soon as the database is free.");
const QString kLockedFields = QStringLiteral(
    "The fields where this happened are read-only now, and what you typed in them is kept on "
    "screen. Once the database can be written again, open the project anew: what you typed is "
    "saved then, and the fields take changes again.");
const QString kWaysOut =
    QStringLiteral("Try Again saves it once the database takes it. Discard leaves it unsaved.");
const QString kWaysOutWithCopy = QStringLiteral(
    "Try Again saves it once the database takes it. Discard leaves it unsaved and "
    "puts it on the clipboard, so that you can paste it elsewhere.");

QList<QPointer<PendingSave>> alive() {
  QList<QPointer<PendingSave>> all;
  for (PendingSave* save : std::as_const(g_all)) all << save;
  return all;
}

// While one lives, the open database waits at most ms for a lock another connection holds.
class BusyWait final {
public:
  explicit BusyWait(int ms) {
    if (ms == kConnectionWait || !m_db) return;
    m_was = m_db->busyTimeout();
    m_db->setBusyTimeout(ms);
  }
  ~BusyWait() {
    if (m_was != kConnectionWait && m_db == Globals::db.get()) m_db->setBusyTimeout(m_was);
  }
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

private:
  Db* m_db = Globals::db.get();
  int m_was = kConnectionWait;
};
}  // namespace

PendingSave::PendingSave(QObject* owner, const QList<QWidget*>& watched, Lock lock)
    : QObject(owner), m_lock(std::move(lock)), m_pause(new QTimer(this)) {
  Q_ASSERT_X(m_lock, "PendingSave", "the owner's lock is required");
  m_pause->setObjectName(QStringLiteral("typingPause"));
  m_pause->setSingleShot(true);
  m_pause->setInterval(PauseMs);
  connect(m_pause, &QTimer::timeout, this, [this] {
    // Not under a dialog the writer is answering: after it.
    if (QApplication::activeModalWidget())
      m_pause->start();
    else
      flush();
  });
  for (QWidget* control : watched) {
    control->installEventFilter(this);
    m_watched << control;
  }
  g_all.append(this);
}

PendingSave::~PendingSave() { g_all.removeOne(this); }

bool PendingSave::eventFilter(QObject* watched, QEvent* event) {
  // Written right after the focus has moved on, so that a message it brings does not stand
  // in the middle of the move; a dialog that took the focus (a message of this write among
  // them) is answered first, and the pause goes on.
  if (event->type() == QEvent::FocusOut && isPending())
    QTimer::singleShot(0, this, [this] {
      if (!QApplication::activeModalWidget()) flush();
    });
  return QObject::eventFilter(watched, event);
}

void PendingSave::changed(Write write) {
  m_write = std::move(write);
  ++m_changes;
  m_pause->start();
}

void PendingSave::chosen(Write write) {
  changed(std::move(write));
  flush();
}

void PendingSave::discard() {
  m_pause->stop();
  m_write = {};
}

PendingSave::Outcome PendingSave::run(QStringList& reasons, int busyMs) {
  m_pause->stop();
  const quint64 change = m_changes;
  // A copy: the write may bring a change of its own.
  const Write write = m_write;
  HeldMessages held;
  bool written = false;
  {
    // A file that turned writable since the connection found it read-only takes this write.
    if (Globals::db) Globals::db->regainWrites();
    const BusyWait wait(busyMs);
    written = write();
  }
  reasons = held.texts();
  if (written) {
    if (m_changes == change) m_write = {};
    g_told = {};
    return Outcome::Written;
  }
  if (held.has(HeldMessages::Kind::ProjectGone)) {
    // Nothing can take the change any more.
    if (m_changes == change) m_write = {};
    return Outcome::Gone;
  }
  return held.has(HeldMessages::Kind::Lasting) ? Outcome::Lasting : Outcome::Failed;
}

PendingSave::Outcome PendingSave::attempt(QStringList& reasons, QString& fate) {
  const Outcome outcome = run(reasons, BusyWaitMs);
  switch (outcome) {
    case Outcome::Written:
      break;
    case Outcome::Failed:
      // The lock passes, or space comes free: tried again until it goes in.
      m_pause->start();
      fate = kKept;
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

bool PendingSave::flush() {
  if (!isPending()) return true;
  const QPointer<PendingSave> self(this);
  QStringList reasons;
  QString fate;
  const Outcome outcome = attempt(reasons, fate);
  if (outcome == Outcome::Written) return true;
  const bool lasting = outcome != Outcome::Failed;
  if (reasons.isEmpty() || (lasting ? g_told.lasting : g_told.failure)) return !isPending();
  g_told.failure = true;
  g_told.lasting = g_told.lasting || lasting;
  if (fate.isEmpty()) {
    for (const QString& reason : std::as_const(reasons)) Dialogs::plain(reason);
  } else {
    Globals::MsgBox(reasons.join(QLatin1Char('\n')), fate);
  }
  return !self || !isPending();
}

QString PendingSave::typedText() const {
  QStringList texts;
  for (const QPointer<QWidget>& control : m_watched)
    if (const QString text = control ? TextAreas::plainText(control) : QString(); !text.isEmpty())
      texts << text;
  return texts.join(QStringLiteral("\n\n"));
}

void PendingSave::settle() {
  const QPointer<PendingSave> self(this);
  while (self && isPending()) {
    QStringList reasons;
    // The window waits for this write before it moves on, as long as for any other.
    const Outcome outcome = run(reasons, kConnectionWait);
    if (outcome == Outcome::Written) return;
    if (outcome == Outcome::Gone) {
      for (const QString& reason : std::as_const(reasons)) Dialogs::plain(reason);
      return;
    }
    // Without anyone to ask, nothing can be tried again.
    if (!Dialogs::service()) {
      discard();
      return;
    }
    const QString typed = typedText();
    MessageDialog question;
    question.icon = MessageDialog::Icon::Caution;
    question.Message = QStringLiteral("What you typed has not been saved.");
    reasons << (typed.isEmpty() ? kWaysOut : kWaysOutWithCopy);
    question.Explanation = reasons.join(QStringLiteral("\n\n"));
    question.ActionButton.Caption = QStringLiteral("Try Again");
    question.AlternateActionButton = {QStringLiteral("Discard"), false, true};
    const bool discarded = question.ShowModal() == &question.AlternateActionButton;
    if (!self || !discarded) continue;
    if (!typed.isEmpty()) QGuiApplication::clipboard()->setText(typed);
    discard();
  }
}

bool PendingSave::lies(const QObject* within) const {
  if (!within) return true;
  for (const QObject* o = parent(); o; o = o->parent())
    if (o == within) return true;
  return false;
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
  bool lasting = false;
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
    lasting = lasting || outcome == Outcome::Lasting;
  }
  if (fates.isEmpty()) return {};
  // The step's message tells it.
  g_told.failure = true;
  g_told.lasting = g_told.lasting || lasting;
  if (!reasons.isEmpty()) fates.prepend(reasons.join(QLatin1Char('\n')));
  return fates.join(QStringLiteral("\n\n"));
}

bool PendingSave::anyPending() {
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->isPending()) return true;
  return false;
}

void PendingSave::settleAll(const QObject* within) {
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->lies(within)) save->settle();
}

void PendingSave::discardAll(const QObject* within) {
  for (PendingSave* save : std::as_const(g_all))
    if (save->lies(within)) save->discard();
}

PendingSave::Told PendingSave::told() { return g_told; }

void PendingSave::setTold(Told told) { g_told = told; }

#include "gui/controls/PendingSave.h"

#include "gui/controls/TextAreas.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {
// Every pending save alive, in the order they were made.
QList<PendingSave*> g_all;
// The saves whose change waits after a failed write, the last failure last.
QList<PendingSave*> g_failing;
QString g_notice;
PendingSave::NoticeView g_noticeView;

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
const QString kNotSaved = QStringLiteral("What you typed has not been saved.");
const QString kFullWhatToDo = QStringLiteral(
    "The disk that holds the database is full: free some space on it (delete or move files "
    "you no longer need), then try again.");
const QString kTryAgain = QStringLiteral("Try Again saves it once the database takes it.");
const QString kCopy = QStringLiteral(
    "Copy puts it on the clipboard, so that you can paste it elsewhere while this question "
    "stands.");
const QString kDiscard = QStringLiteral("Discard leaves it unsaved.");
const QString kFailedAgain = QStringLiteral("Tried again: it could not be saved this time either.");
const QString kCopied = QStringLiteral("What you typed is on the clipboard now.");
// Between the parts of a page's name, from the window's tabs inwards.
const QString kPageStep = QStringLiteral(" \u25B8 ");

QList<QPointer<PendingSave>> alive() {
  QList<QPointer<PendingSave>> all;
  for (PendingSave* save : std::as_const(g_all)) all << save;
  return all;
}

// While one lives, the open database waits at most ms for a lock another connection holds.
class BusyWait final {
public:
  explicit BusyWait(int ms) {
    if (!m_db) return;
    m_was = m_db->busyTimeout();
    m_db->setBusyTimeout(ms);
  }
  ~BusyWait() {
    if (m_db && m_db == Globals::db.get()) m_db->setBusyTimeout(m_was);
  }
  BusyWait(const BusyWait&) = delete;
  BusyWait& operator=(const BusyWait&) = delete;

private:
  Db* m_db = Globals::db.get();
  int m_was = 0;
};

// The tabs that lead to the control, outermost first: each tab panel with the index of the
// page that holds the control.
QList<std::pair<QTabWidget*, int>> tabsTo(const QWidget* control) {
  QList<std::pair<QTabWidget*, int>> tabs;
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* panel = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    const int index = panel ? panel->indexOf(const_cast<QWidget*>(w)) : -1;
    if (index >= 0) tabs.prepend({panel, index});
  }
  return tabs;
}

// The control as the writer finds it: its name (the name given to it, else the title of the
// box it stands in) on its page (the captions of the tabs that lead to it).
QString placeOf(const QWidget* control) {
  QStringList page;
  for (const auto& [panel, index] : tabsTo(control))
    page << panel->tabText(index).remove(QLatin1Char('&'));
  QString field = control->accessibleName();
  for (const QWidget* w = control->parentWidget(); field.isEmpty() && w; w = w->parentWidget())
    if (auto* box = qobject_cast<const QGroupBox*>(w)) field = box->title();
  if (field.isEmpty()) return page.join(kPageStep);
  field = QStringLiteral("\u201C%1\u201D").arg(field);
  return page.isEmpty() ? field : field + QStringLiteral(" on ") + page.join(kPageStep);
}

// Brings the control's page to the front; what was in front goes into shown, to be put back.
void showPageOf(const QWidget* control, QList<std::pair<QPointer<QTabWidget>, int>>& shown) {
  if (!control) return;
  for (const auto& [panel, index] : tabsTo(control)) {
    if (panel->currentIndex() == index) continue;
    shown.prepend({panel, panel->currentIndex()});
    panel->setCurrentIndex(index);
  }
}

QString fateOf(bool full, bool lasting) {
  if (lasting) return kLockedFields;
  return full ? kFull : kKept;
}
}  // namespace

PendingSave::PendingSave(QObject* owner, const QList<QWidget*>& watched, Lock lock)
    : QObject(owner), m_lock(std::move(lock)), m_pause(new QTimer(this)) {
  Q_ASSERT_X(m_lock, "PendingSave", "the owner's lock is required");
  m_pause->setObjectName(QStringLiteral("typingPause"));
  m_pause->setSingleShot(true);
  m_pause->setInterval(PauseMs);
  // Also under a dialog: nothing this write tells stands in anyone's way.
  connect(m_pause, &QTimer::timeout, this, [this] { flush(); });
  for (QWidget* control : watched) {
    control->installEventFilter(this);
    m_watched << control;
  }
  g_all.append(this);
}

PendingSave::~PendingSave() {
  g_all.removeOne(this);
  setFailure({});
}

bool PendingSave::eventFilter(QObject* watched, QEvent* event) {
  // Written right after the focus has moved on, so that what the write brings (a project
  // found gone) does not come in the middle of the move.
  if (event->type() == QEvent::FocusOut && isPending())
    QTimer::singleShot(0, this, [this] { flush(); });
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
  setFailure({});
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
  m_pause->stop();
  const quint64 change = m_changes;
  // A copy: the write may bring a change of its own.
  const Write write = m_write;
  HeldMessages held;
  bool written = false;
  {
    // A file that turned writable since the connection found it read-only takes this write.
    if (Globals::db) Globals::db->regainWrites();
    const BusyWait wait(BusyWaitMs);
    written = write();
  }
  reasons = held.texts();
  if (written || held.has(HeldMessages::Kind::ProjectGone)) {
    // Written, or nothing can take the change any more.
    if (m_changes == change) m_write = {};
    setFailure({});
    return written ? Outcome::Written : Outcome::Gone;
  }
  const bool lasting = held.has(HeldMessages::Kind::Lasting);
  const bool full = held.has(HeldMessages::Kind::Full);
  setFailure(QStringList(reasons).join(QLatin1Char('\n')) +
             (reasons.isEmpty() ? QString() : QStringLiteral("\n")) + fateOf(full, lasting));
  if (lasting) return Outcome::Lasting;
  return full ? Outcome::Full : Outcome::Failed;
}

PendingSave::Outcome PendingSave::attempt(QStringList& reasons, QString& fate) {
  const Outcome outcome = run(reasons);
  switch (outcome) {
    case Outcome::Written:
      break;
    case Outcome::Failed:
    case Outcome::Full:
      // The lock passes, or space comes free: tried again until it goes in.
      m_pause->start();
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

QString PendingSave::typedText() const {
  QStringList texts;
  for (const QPointer<QWidget>& control : m_watched)
    if (const QString text = control ? TextAreas::plainText(control) : QString(); !text.isEmpty())
      texts << text;
  return texts.join(QStringLiteral("\n\n"));
}

QString PendingSave::place() const {
  QStringList places;
  QStringList empty;
  for (const QPointer<QWidget>& control : m_watched) {
    if (!control) continue;
    QStringList& list = TextAreas::plainText(control).isEmpty() ? empty : places;
    if (const QString where = placeOf(control); !list.contains(where)) list << where;
  }
  if (places.isEmpty()) places = empty;
  if (places.isEmpty())
    if (auto* owner = qobject_cast<const QWidget*>(parent())) places << placeOf(owner);
  places.removeAll(QString());
  return places.join(QStringLiteral("; "));
}

const QWidget* PendingSave::shownControl() const {
  const QWidget* first = nullptr;
  for (const QPointer<QWidget>& control : m_watched) {
    if (!control) continue;
    if (!TextAreas::plainText(control).isEmpty()) return control;
    if (!first) first = control;
  }
  return first ? first : qobject_cast<const QWidget*>(parent());
}

void PendingSave::settle() { settleSaves({this}); }

void PendingSave::settleSaves(QList<QPointer<PendingSave>> saves) {
  // A settle that runs while another asks about the same save (a page shown for the question
  // loads) leaves it to that one.
  saves.removeIf([](const QPointer<PendingSave>& save) {
    return !save || save->m_settling || !save->isPending();
  });
  if (saves.isEmpty()) return;
  const QList<QPointer<PendingSave>> asked = saves;
  for (const QPointer<PendingSave>& save : asked) save->m_settling = true;
  QList<std::pair<QPointer<QTabWidget>, int>> shown;
  const auto done = qScopeGuard([&asked, &shown] {
    for (const QPointer<PendingSave>& save : asked)
      if (save) save->m_settling = false;
    // Back to where the writer was.
    for (const auto& [panel, index] : std::as_const(shown))
      if (panel) panel->setCurrentIndex(index);
  });
  QDeadlineTimer ending(QDeadlineTimer::Forever);
  // What the question says first: how the last answer went.
  QString said;
  for (;;) {
    QList<QPointer<PendingSave>> failing;
    QStringList reasons;
    bool full = false;
    QElapsedTimer pass;
    pass.start();
    for (const QPointer<PendingSave>& save : std::as_const(saves)) {
      if (!save || !save->isPending()) continue;
      QStringList its;
      const Outcome outcome = save->run(its);
      if (outcome == Outcome::Written) continue;
      if (outcome == Outcome::Gone) {
        for (const QString& reason : std::as_const(its)) Dialogs::plain(reason);
        continue;
      }
      failing << save;
      full = full || outcome == Outcome::Full;
      for (const QString& reason : std::as_const(its))
        if (!reasons.contains(reason)) reasons << reason;
    }
    if (failing.isEmpty()) return;
    if (Dialogs::ending()) {
      // Nobody is left to answer: the writes are tried again, as often as they are while the
      // window runs, for as long as a logout allows; then the run ends without them, and
      // nothing that follows (a page emptied) writes into their rows.
      if (ending.isForever()) ending.setRemainingTime(EndingWaitMs);
      if (ending.hasExpired()) {
        for (const QPointer<PendingSave>& save : std::as_const(failing))
          if (save) save->discard();
        return;
      }
      if (pass.elapsed() < BusyWaitMs) QThread::msleep(BusyWaitMs);
      continue;
    }
    // Without anyone to ask, nothing can be tried again.
    if (!Dialogs::service()) {
      for (const QPointer<PendingSave>& save : std::as_const(failing))
        if (save) save->discard();
      return;
    }
    QStringList places;
    QStringList texts;
    for (const QPointer<PendingSave>& save : std::as_const(failing)) {
      const QString where = save->place();
      if (!where.isEmpty() && !places.contains(where)) places << where;
      if (const QString typed = save->typedText(); !typed.isEmpty())
        texts << (failing.size() > 1 && !where.isEmpty() ? where + QStringLiteral(":\n") + typed
                                                         : typed);
    }
    showPageOf(failing.constFirst()->shownControl(), shown);
    QStringList explanation;
    if (!said.isEmpty()) explanation << said;
    if (!places.isEmpty())
      explanation << QStringLiteral("Not saved: ") + places.join(QLatin1Char('\n'));
    if (!reasons.isEmpty()) explanation << reasons.join(QLatin1Char('\n'));
    if (full) explanation << kFullWhatToDo;
    explanation << (texts.isEmpty() ? QStringList{kTryAgain, kDiscard}
                                    : QStringList{kTryAgain, kCopy, kDiscard})
                       .join(QLatin1Char(' '));
    MessageDialog question;
    question.icon = MessageDialog::Icon::Caution;
    question.Message = kNotSaved;
    question.Explanation = explanation.join(QStringLiteral("\n\n"));
    question.ActionButton.Caption = QStringLiteral("Try Again");
    question.AlternateActionButton = {QStringLiteral("Discard"), false, true};
    if (!texts.isEmpty()) question.CancelButton = {QStringLiteral("Copy"), false, true};
    const DialogButton* answer = question.ShowModal();
    // A signal to end came while the question stood: taken as unanswered.
    if (Dialogs::ending()) continue;
    if (answer == &question.AlternateActionButton) {
      for (const QPointer<PendingSave>& save : std::as_const(failing))
        if (save) save->discard();
      return;
    }
    if (answer == &question.CancelButton) {
      QGuiApplication::clipboard()->setText(texts.join(QStringLiteral("\n\n")));
      said = kCopied;
    } else {
      said = kFailedAgain;
    }
    saves = failing;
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

void PendingSave::settleAll(const QObject* within) {
  QList<QPointer<PendingSave>> saves;
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->lies(within)) saves << save;
  settleSaves(saves);
}

void PendingSave::discardAll(const QObject* within) {
  for (const QPointer<PendingSave>& save : alive())
    if (save && save->lies(within)) save->discard();
}

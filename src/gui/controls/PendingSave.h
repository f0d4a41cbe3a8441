#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

// A change the writer made to a control that its panel stores in the open project. The write
// waits until typing pauses, so that a key in a long note does not cost a write of the whole
// note; it runs at once when a watched control loses the focus, when the owner flushes or
// settles it (before its control shows another value) and when flushAll(), flushBeforeStep()
// or settleAll() runs (the main window does so before it changes page or project, saves,
// exports, shows or prints the report and closes).
//
// A write that fails keeps the change pending: the control keeps the writer's value and stays
// editable, and the write is tried again after the pause, and with every further change, until
// it succeeds. It waits only briefly for a lock another connection holds (BusyWaitMs), so that
// the window goes on taking keys and clicks while the lock lasts. A failure is told once per
// run of failures (until a write succeeds anywhere), not per key, with the news that the
// typing is kept and saved as soon as the database is free. A cause that lasts (the database
// or its folder cannot be written) is told with the news that the fields turn read-only and
// how they become editable again, and the owner's lock locks them; such a write is tried again
// only when it is flushed or settled. A project found deleted elsewhere is taken by the
// handler of Dialogs (the main window says so and closes the project); the change is dropped.
class PendingSave final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PendingSave)
public:
  // Writes the value its control holds now and says whether it was written. Where the value
  // goes is taken when the change is made; what the write reports is told as above.
  using Write = std::function<bool()>;
  // What the owner does after a write failed for a cause that lasts: it locks its controls.
  using Lock = std::function<void()>;

  // The pause after the last change before the write runs, and before a failed write is
  // tried again.
  static constexpr int PauseMs = 400;
  // How long a write waits for a lock another connection holds; settle() waits as long as
  // any other write of the program.
  static constexpr int BusyWaitMs = 50;

  // owner: the control or panel the change belongs to, also the parent. watched: the
  // controls whose loss of the focus writes the change at once, and whose text a discarded
  // change leaves on the clipboard. lock: see Lock; required.
  PendingSave(QObject* owner, const QList<QWidget*>& watched, Lock lock);
  ~PendingSave() override;

  // The value changed: write runs once typing pauses; each change restarts the pause.
  void changed(Write write);
  // The value changed by a choice (a button, a menu): written at once.
  void chosen(Write write);
  bool isPending() const { return static_cast<bool>(m_write); }
  // Writes now when a change is pending; true when nothing is left unwritten.
  bool flush();
  // Before the control shows another value: writes now when a change is pending, and while
  // that fails asks the writer whether to try again or to discard the change.
  void settle();
  // Drops the pending change unwritten.
  void discard();

  // The same for every pending save, or for those whose owner lies within the object.
  static bool flushAll(const QObject* within = nullptr);
  static void settleAll(const QObject* within = nullptr);
  static void discardAll(const QObject* within = nullptr);
  // Before a step that takes what the project holds stored (a save, an export, the report,
  // printing): writes every pending change, or those whose owner lies within the object.
  // Empty when nothing of them is left unwritten; else what the step's own message says of
  // it (why the writes failed and what becomes of the typing), also when a failure of the
  // same run was told before. Nothing is shown here.
  static QString flushBeforeStep(const QObject* within = nullptr);
  // Whether any change waits to be written.
  static bool anyPending();

  // Whether a failure, and one whose cause lasts, has been told in the run of failures
  // going on (tests put back what they changed).
  struct Told {
    bool failure = false;
    bool lasting = false;
  };
  static Told told();
  static void setTold(Told told);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class Outcome { Written, Failed, Lasting, Gone };
  // Runs the pending write, waiting at most busyMs for a lock; reasons gets what it
  // reported.
  Outcome run(QStringList& reasons, int busyMs);
  // A flush's write. After a failure: the lock or the next try set in motion, and reasons
  // and fate filled for the message that tells it.
  Outcome attempt(QStringList& reasons, QString& fate);
  // The texts of the watched controls, for the clipboard.
  QString typedText() const;
  bool lies(const QObject* within) const;

  Write m_write;
  Lock m_lock;
  QList<QPointer<QWidget>> m_watched;
  // Counts the changes: a write clears the change only when no other came meanwhile.
  quint64 m_changes = 0;
  QTimer* m_pause = nullptr;
};

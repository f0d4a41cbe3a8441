#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

// A change the writer made to a control that its panel stores in the open project. The write
// waits until typing pauses, so that a key in a long note does not cost a write of the whole
// note; it runs at once when a watched control loses the focus, when the owner flushes it, when
// the owner settles it (before its control shows the value of another row) and when
// flushAll(), flushBeforeStep() or settleAll() runs (the main window does so before it changes
// page or project, saves, exports, shows or prints the report and closes).
//
// A write that fails keeps the change pending: the control keeps the writer's value and stays
// editable, and the write is tried again after the pause, and with every further change, until
// it succeeds. No write waits longer than BusyWaitMs for a lock another connection holds, so
// that the window goes on taking keys and clicks while the lock lasts. The failure is told in
// the notice (notice()), which the main window shows in a strip that takes no input and stops
// nothing, with what becomes of the typing: kept and saved as soon as the database is free, or
// once space is freed on a full disk. A cause that lasts (the database or its folder cannot be
// written) is told with the news that the fields turn read-only and how they become editable
// again, and the owner's lock locks them; such a write is tried again only when it is flushed
// or settled. The notice stands until every change a failure left has been written or dropped.
// A project found deleted elsewhere is taken by the handler of Dialogs (the main window says
// so and closes the project); the change is dropped.
class PendingSave final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PendingSave)
public:
  // Writes the value its control holds now and says whether it was written. Where the value
  // goes is taken when the change is made; what the write reports is told as above.
  using Write = std::function<bool()>;
  // What the owner does after a write failed for a cause that lasts: it locks its controls.
  using Lock = std::function<void()>;
  // Shows the notice (see notice()); an empty text takes it away.
  using NoticeView = std::function<void(const QString&)>;

  // The pause after the last change before the write runs, and before a failed write is
  // tried again.
  static constexpr int PauseMs = 400;
  // How long a write waits for a lock another connection holds.
  static constexpr int BusyWaitMs = 50;
  // While the run ends by a signal (Dialogs::ending()), settling tries the writes again for
  // so long at most, as long as a logout allows, and asks nothing.
  static constexpr int EndingWaitMs = 3000;

  // owner: the control or panel the change belongs to, also the parent. watched: the
  // controls whose loss of the focus writes the change at once, whose place the question of
  // settle() names and whose text its Copy takes. lock: see Lock; required.
  PendingSave(QObject* owner, const QList<QWidget*>& watched, Lock lock);
  ~PendingSave() override;

  // The value changed: write runs once typing pauses; each change restarts the pause.
  void changed(Write write);
  // The value changed by a choice (a button, a menu): written at once.
  void chosen(Write write);
  bool isPending() const { return static_cast<bool>(m_write); }
  // Writes now when a change is pending; true when nothing is left unwritten.
  bool flush();
  // Before the control shows the value of another row: writes now when a change is pending,
  // and while that fails shows the control's page and asks the writer whether to try again,
  // to copy what was typed or to discard the change. While the run ends by a signal it asks
  // nothing: it tries again for EndingWaitMs at most, and the run ends without what is still
  // unwritten then.
  void settle();
  // Drops the pending change unwritten.
  void discard();

  // The same for every pending save, or for those whose owner lies within the object;
  // settleAll() asks one question for all of them.
  static bool flushAll(const QObject* within = nullptr);
  static void settleAll(const QObject* within = nullptr);
  static void discardAll(const QObject* within = nullptr);
  // Before a step that takes what the project holds stored (a save, an export, the report,
  // printing): writes every pending change, or those whose owner lies within the object.
  // Empty when nothing of them is left unwritten; else what the step's own message says of
  // it (why the writes failed and what becomes of the typing). Nothing is shown here but the
  // notice.
  static QString flushBeforeStep(const QObject* within = nullptr);
  // Whether any change waits to be written.
  static bool anyPending();

  // What the last failure says, while a change it left is unwritten: the database's reason,
  // then what becomes of the typing. Empty when no change waits after a failure.
  static QString notice();
  // The view that shows the notice (the main window's strip) as it changes; empty: none.
  static void setNoticeView(NoticeView view);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  enum class Outcome { Written, Failed, Full, Lasting, Gone };
  // Runs the pending write, waiting at most BusyWaitMs for a lock; reasons gets what it
  // reported. The notice follows the outcome.
  Outcome run(QStringList& reasons);
  // A flush's write. After a failure: the lock or the next try set in motion, and reasons
  // and fate filled for the message that tells it.
  Outcome attempt(QStringList& reasons, QString& fate);
  // This save's part of the notice: empty once its change is written or dropped.
  void setFailure(const QString& text);
  // Settles the saves (see settle()): one question for those whose writes fail.
  static void settleSaves(QList<QPointer<PendingSave>> saves);
  // The texts of the watched controls.
  QString typedText() const;
  // Where the watched controls are, as the question names it.
  QString place() const;
  // The control whose page the question shows: the first watched one that holds text.
  const QWidget* shownControl() const;
  bool lies(const QObject* within) const;

  Write m_write;
  Lock m_lock;
  QList<QPointer<QWidget>> m_watched;
  // Counts the changes: a write clears the change only when no other came meanwhile.
  quint64 m_changes = 0;
  QTimer* m_pause = nullptr;
  // What the notice says of this save's last failure; empty while it has none.
  QString m_failure;
  // True while a settle asks about this save: a settle within it leaves it to that one.
  bool m_settling = false;
};

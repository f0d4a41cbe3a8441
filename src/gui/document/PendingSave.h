#pragma once

#include "core/app/Db.h"
#include "core/app/Dialogs.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <future>

class QTimer;
class QWidget;

// The writer of the open project's document (gui/document/OpenDocument): a change waits until
// typing pauses, so that a key in a long note does not cost a write of the whole note; it runs
// at once when the owner flushes it and when flushAll() or flushBeforeStep() runs (the main
// window does so before it changes page or project, saves, exports, shows or prints the report
// and closes), and starts at once, as after a pause, when the owner asks for it (writeSoon():
// the writer left the field).
//
// The values a change writes are taken when the write is made: a write tried again stores
// the values as they stand then.
//
// A write that fails keeps the change pending, and it is tried again after the pause, and with
// every further change, until it succeeds. No write waits longer than BusyWaitMs for a lock
// another connection holds, so that the window goes on taking keys and clicks while the lock
// lasts. The failure is told in the notice (notice()), which the main window shows in a strip
// that takes no input and stops nothing, with what becomes of the typing: kept and saved as
// soon as the database is free, or once space is freed on a full disk. A cause that lasts (the
// database or its folder cannot be written) is told with the news that the fields turn
// read-only and how they become editable again, and the owner's lock locks them; such a write
// is tried again only when it is flushed. The notice stands until every change a failure left
// has been written or dropped. A project found deleted elsewhere is taken by the handler of
// Dialogs (the main window says so and closes the project); the change is dropped.
class PendingSave final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PendingSave)
public:
  // Writes the values taken into the database connection it is given and says whether they
  // were written; what it reports is told as above. Where the values go is taken when the
  // change is made. A write that reaches nothing but that connection (aside) runs, when typing
  // pauses, on a thread of its own over the program's connection (every other use of it waits
  // until the write ends), so that the keys typed meanwhile are not held up; any other, and
  // every write flushed, runs on the window's thread once no write runs aside.
  struct Write {
    std::function<bool(Db& db)> store;
    bool aside = true;
    explicit operator bool() const { return static_cast<bool>(store); }
  };
  // Reads the values of the change as they stand now and gives the write of exactly those
  // values.
  using Take = std::function<Write()>;
  // What the owner does after a write failed for a cause that lasts: it locks its controls.
  using Lock = std::function<void()>;
  // Shows the notice (see notice()); an empty text takes it away.
  using NoticeView = std::function<void(const QString&)>;
  enum class Outcome { Written, Failed, Full, Lasting, Gone };

  // The pause after the last change before the write runs, and before a failed write is
  // tried again.
  static constexpr int PauseMs = 400;
  // How long a write waits for a lock another connection holds.
  static constexpr int BusyWaitMs = Db::ShortBusyTimeoutMs;

  // owner: what the change belongs to, also the parent. lock: see Lock; required.
  PendingSave(QObject* owner, Lock lock);
  ~PendingSave() override;

  // The value changed: its values are taken and written once typing pauses; each change
  // restarts the pause.
  void changed(Take take);
  bool isPending() const { return m_take || m_write; }
  // Takes the values of the pending change now, unless they are taken.
  void take();
  // Writes now when a change is pending; true when nothing is left unwritten.
  bool flush();
  // Starts the write of the pending change now, without waiting for typing to pause (the
  // writer has moved on from the field): aside where the write may run so, and the window's
  // thread goes on at once; else on the window's thread, as flush() does. A write already
  // running aside ends first, and this one starts right after it. What the write brings is
  // told as after a pause: a failure in the notice, and the write is tried again after the
  // pause.
  void writeSoon();
  // Drops the pending change unwritten.
  void discard();
  // Runs the pending write once, now. A failure that may pass sets the next try in motion, as
  // a flush does; a lasting one leaves the fields as they are. reasons: what the write
  // reported.
  Outcome retry(QStringList& reasons);
  // What a change holds: where each value stands (as the writer finds it: a field's name on
  // its page, the page's tabs from the window's inwards) and its text, for the question about
  // what waits.
  struct Described {
    QString place;
    QString text;
  };
  using Describe = std::function<QList<Described>()>;
  void setDescribe(Describe describe) { m_describe = std::move(describe); }
  QList<Described> described() const { return m_describe ? m_describe() : QList<Described>(); }
  // Whether the owner lies within the object (any object when it is null).
  bool lies(const QObject* within) const;

  // The pending saves, or those whose owner lies within the object, in the order made.
  static QList<PendingSave*> pending(const QObject* within = nullptr);
  // The same as flush() and discard() for every pending save, or for those within the object.
  static bool flushAll(const QObject* within = nullptr);
  static void discardAll(const QObject* within = nullptr);
  // Before a step that takes what the project holds stored (a save, an export, the report,
  // printing): writes every pending change, or those whose owner lies within the object.
  // Empty when nothing of them is left unwritten; else what the step's own message says of
  // it (why the writes failed and what becomes of the typing). Nothing is shown here but the
  // notice.
  static QString flushBeforeStep(const QObject* within = nullptr);
  // Whether any change waits to be written.
  static bool anyPending();

  // Waits for the write that runs aside, if one does, and takes its outcome.
  static void waitAside();

  // What the last failure says, while a change it left is unwritten: the database's reason,
  // then what becomes of the typing. Empty when no change waits after a failure.
  static QString notice();
  // The view that shows the notice (the main window's strip) as it changes; empty: none.
  static void setNoticeView(NoticeView view);

signals:
  // The pending change has gone: written, dropped or discarded.
  void settled();
  // The pending change was discarded unwritten.
  void discarded();

private:
  // Runs the pending write, waiting at most BusyWaitMs for a lock; reasons gets what it
  // reported. The notice follows the outcome.
  Outcome run(QStringList& reasons);
  // Typing paused: the values are taken and written, aside where the write may run so.
  void pauseEnded();
  // Takes the values and starts their write, aside where it may run so; none runs aside.
  void begin();
  // The write that ran aside has ended: its outcome is taken as a flush's.
  void asideEnded();
  // Starts the writes asked for by writeSoon() while another ran aside, once none does.
  static void beginSoon();
  // What a write brought: written or not, and the messages it held.
  struct Report {
    bool written = false;
    QList<HeldMessages::Message> held;
  };
  // The outcome of a write of the change counted change; reasons gets the texts held.
  Outcome conclude(const Report& report, quint64 change, QStringList& reasons);
  // After a failed write: the lock for a lasting cause, the next try for one that may pass;
  // fate tells the writer what becomes of the typing.
  Outcome follow(Outcome outcome, QString& fate);
  // A flush's write. After a failure: the lock or the next try set in motion, and reasons
  // and fate filled for the message that tells it.
  Outcome attempt(QStringList& reasons, QString& fate);
  // Takes the change.
  void change(Take take);
  // This save's part of the notice: empty once its change is written or dropped.
  void setFailure(const QString& text);
  // The change is gone: nothing waits any more.
  void clear();

  // The change whose values are not taken yet, and the write of the values taken.
  Take m_take;
  Write m_write;
  // The write running aside, and the change it writes.
  std::future<Report> m_aside;
  quint64 m_asideChange = 0;
  // The write is to start as soon as the one running aside has ended (writeSoon()).
  bool m_soon = false;
  Lock m_lock;
  // Counts the changes: a write clears the change only when no other came meanwhile.
  quint64 m_changes = 0;
  QTimer* m_pause = nullptr;
  // What the notice says of this save's last failure; empty while it has none.
  QString m_failure;
  Describe m_describe;
};

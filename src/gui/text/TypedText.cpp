#include "gui/text/TypedText.h"

#include <QEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <utility>

namespace {
class Waiting;
// The areas whose change waits, in the order they were typed in.
QList<Waiting*> g_waiting;

// False also for an area being destroyed: it is no text area any more by then.
bool isTextArea(const QObject* area) {
  return qobject_cast<const QPlainTextEdit*>(area) || qobject_cast<const QTextEdit*>(area);
}

// What waits of an area's typing: the put of its last change, until it is handed over. A child
// of the area, gone with it.
class Waiting final : public QObject {
public:
  explicit Waiting(QWidget* area) : QObject(area) { area->installEventFilter(this); }
  ~Waiting() override { g_waiting.removeOne(this); }
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

  void wait(std::function<void()> put) {
    if (!m_put) g_waiting.append(this);
    m_put = std::move(put);
  }
  void handOver() {
    if (!m_put) return;
    g_waiting.removeOne(this);
    // Moved out first: the put may bring a change of its own.
    const std::function<void()> put = std::exchange(m_put, {});
    put();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An area that loses the focus as it is destroyed hands nothing over: whoever keeps its
    // text is going too.
    if (event->type() == QEvent::FocusOut && isTextArea(watched)) handOver();
    return false;
  }

private:
  std::function<void()> m_put;
};

Waiting* waitingOf(const QWidget* area) {
  for (QObject* child : area->children())
    if (auto* waiting = dynamic_cast<Waiting*>(child)) return waiting;
  return nullptr;
}
}  // namespace

bool TypedText::changed(QWidget* area, std::function<void()> put) {
  if (!put) return false;
  Waiting* waiting = area ? waitingOf(area) : nullptr;
  if (area && isTextArea(area) && area->hasFocus()) {
    if (!waiting) waiting = new Waiting(area);
    waiting->wait(std::move(put));
    return true;
  }
  // Typing that waits went before this change.
  if (waiting) waiting->handOver();
  put();
  return false;
}

void TypedText::follow(QPlainTextEdit* area, std::function<void()> take) {
  if (!area) return;
  QObject::connect(area, &QPlainTextEdit::textChanged, area,
                   [area, take = std::move(take)] { changed(area, take); });
}

void TypedText::takeAll() {
  // A copy: a put may end an area's life, or bring a change that waits.
  const QList<Waiting*> waiting = g_waiting;
  for (Waiting* w : waiting)
    if (g_waiting.contains(w)) w->handOver();
}

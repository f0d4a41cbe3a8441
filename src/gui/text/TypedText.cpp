#include "gui/text/TypedText.h"

#include <QEvent>
#include <QList>
#include <QPlainTextEdit>

namespace {
class Follower;
// Every area followed, in the order they were followed.
QList<Follower*> g_followers;

class Follower final : public QObject {
public:
  Follower(QPlainTextEdit* area, std::function<void()> take)
      : QObject(area), m_area(area), m_take(std::move(take)) {
    g_followers.append(this);
    area->installEventFilter(this);
    connect(area, &QPlainTextEdit::textChanged, this, [this] {
      if (m_area->hasFocus())
        m_pending = true;
      else
        handOver();
    });
  }
  ~Follower() override { g_followers.removeOne(this); }
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  void takePending() {
    if (m_pending) handOver();
  }

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) takePending();
    return false;
  }

private:
  void handOver() {
    m_pending = false;
    m_take();
  }

  QPlainTextEdit* m_area;
  std::function<void()> m_take;
  bool m_pending = false;
};
}  // namespace

void TypedText::follow(QPlainTextEdit* area, std::function<void()> take) {
  if (area) new Follower(area, std::move(take));
}

void TypedText::takeAll() {
  // A copy: a take may end an area's life.
  const QList<Follower*> followers = g_followers;
  for (Follower* follower : followers)
    if (g_followers.contains(follower)) follower->takePending();
}

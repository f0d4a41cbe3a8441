#include "gui/text/TypedText.h"

#include <QEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {
class Waiting;
// The areas whose change waits, in the order they were typed in.
QList<Waiting*> g_waiting;

// Memory for the copy of a long text that the hand-over makes, touched aside while the writer
// types. The copy of a text of megabytes into memory the process never touched before faults
// in every page of it, and on a busy machine that took the window a tenth of a second and more
// at the first leaving of a long note after the opening (the later ones copy into memory that
// earlier copies freed). The block is taken on the window's thread, so that it belongs to the
// memory that thread allocates from (ProcessSetup lets blocks of this size come from there and
// stay once freed), and freed just before the hand-over: the copy is given it back at once.
// Its pages are touched in a few parts side by side: a busy machine serves the faults of
// several threads at once, and the writer may leave a moment after the first key.
class WarmBlock final {
public:
  // Texts shorter than this copy fast enough into fresh memory.
  static constexpr qsizetype kFromCharacters = 512 * 1024;
  // Room for the characters typed before the hand-over.
  static constexpr qsizetype kTypingRoom = 64 * 1024;
  // Larger blocks come straight from the system and go back to it when freed (ProcessSetup).
  static constexpr size_t kUpTo = size_t(32) << 20;

  explicit WarmBlock(size_t size) : m_size(size), m_block(static_cast<char*>(std::malloc(size))) {
    if (!m_block) return;
    const size_t part = (m_size / kParts + kPage - 1) / kPage * kPage;
    try {
      for (size_t at = 0; at < m_size; at += part)
        m_touch.emplace_back([this, at, end = std::min(m_size, at + part)] { touch(at, end); });
    } catch (const std::system_error&) {
      // No thread to be had: what is not touched is fresh at the copy, as without the block.
    }
  }
  ~WarmBlock() {
    m_stop = true;
    for (std::thread& t : m_touch) t.join();
    std::free(m_block);
  }
  WarmBlock(const WarmBlock&) = delete;
  WarmBlock& operator=(const WarmBlock&) = delete;

  // A block for a copy of the area's text, or none for a short text.
  static std::unique_ptr<WarmBlock> forArea(const QWidget* area) {
    const QTextDocument* document = nullptr;
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(area)) document = pe->document();
    if (auto* te = qobject_cast<const QTextEdit*>(area)) document = te->document();
    if (!document || document->characterCount() < kFromCharacters) return nullptr;
    const size_t size = size_t(document->characterCount() + kTypingRoom) * sizeof(QChar);
    return size < kUpTo ? std::make_unique<WarmBlock>(size) : nullptr;
  }

private:
  static constexpr size_t kPage = 4096;
  static constexpr size_t kParts = 4;
  // Writes into every page from..end, a few at a time, until stopped.
  void touch(size_t from, size_t end) {
    constexpr size_t kPagesATurn = 16;
    for (size_t at = from; at < end && !m_stop; at += kPage * kPagesATurn) {
      const size_t to = std::min(end, at + kPage * kPagesATurn);
      for (size_t page = at; page < to; page += kPage)
        static_cast<volatile char*>(m_block)[page] = 0;
    }
  }

  const size_t m_size;
  char* const m_block;
  std::atomic<bool> m_stop = false;
  std::vector<std::thread> m_touch;
};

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
    if (!m_put) {
      g_waiting.append(this);
      // The copy the hand-over makes of a long text gets its memory ready meanwhile.
      if (!m_warm) m_warm = WarmBlock::forArea(qobject_cast<const QWidget*>(parent()));
    }
    m_put = std::move(put);
  }
  void handOver() {
    if (!m_put) return;
    g_waiting.removeOne(this);
    // Moved out first: the put may bring a change of its own.
    const std::function<void()> put = std::exchange(m_put, {});
    // Freed just before the copy, which takes it (what was not touched yet is as fresh as ever).
    m_warm.reset();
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
  std::unique_ptr<WarmBlock> m_warm;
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

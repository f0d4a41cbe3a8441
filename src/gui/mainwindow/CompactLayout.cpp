#include "gui/mainwindow/CompactLayout.h"

#include "gui/placement/Anchors.h"
#include "gui/placement/PageScroll.h"
#include "gui/placement/TabPanel.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>

namespace {
constexpr int kStripWidth = 24;
// Between the help shown over the pages and the strip.
constexpr int kStripGap = 4;
}  // namespace

CompactLayout::CompactLayout(PageScroll* content, QWidget* help, TabPanel* pages, int leastHelp,
                             int leastHeight)
    : QObject(content), m_content(content), m_help(help), m_pages(pages), m_leastHelp(leastHelp),
      m_leastHeight(leastHeight) {
  setObjectName(QStringLiteral("CompactLayout"));
  QWidget* page = help->parentWidget();
  m_helpPlace = help->geometry();
  m_helpRight = page->width() - m_helpPlace.right() - 1;
  m_helpBottom = page->height() - m_helpPlace.bottom() - 1;

  // The strip stands at the right edge, beside the pages and as high as they are.
  const QRect area = pages->geometry();
  m_strip = new QToolButton(page);
  m_strip->setObjectName(QStringLiteral("btnHelpStrip"));
  m_strip->setGeometry(page->width() - m_helpRight - kStripWidth, area.top(), kStripWidth,
                       area.height());
  m_strip->setCheckable(true);
  m_strip->setArrowType(Qt::LeftArrow);
  m_strip->setToolTip(QStringLiteral("Show the help"));
  m_strip->setVisible(false);
  Anchors::lock(m_strip, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

  // Escape in its window folds the help shown over the pages away again.
  m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), help);
  m_escape->setObjectName(QStringLiteral("helpEscape"));
  m_escape->setEnabled(false);

  connect(m_strip, &QToolButton::toggled, this, &CompactLayout::placeHelp);
  connect(m_escape, &QShortcut::activated, m_strip, [this] { m_strip->setChecked(false); });
  connect(qApp, &QApplication::focusChanged, this, &CompactLayout::keepKeys);
  content->installEventFilter(this);
  apply(content->size());
}

void CompactLayout::update() {
  for (TabPanel* panel : m_pages->findChildren<TabPanel*>()) panel->setHoldsPagesWhole(m_short);
}

bool CompactLayout::eventFilter(QObject* watched, QEvent* event) {
  // Before the content works out its least size for the new room.
  if (watched == m_content && event->type() == QEvent::Resize)
    apply(static_cast<QResizeEvent*>(event)->size());
  return QObject::eventFilter(watched, event);
}

void CompactLayout::apply(QSize room) {
  const bool narrow = room.width() < m_helpPlace.left() + m_leastHelp + m_helpRight;
  const bool low = room.height() < m_leastHeight;
  if (narrow != m_narrow) {
    m_narrow = narrow;
    // Folded away again, the next time the help folds.
    const QSignalBlocker quiet(m_strip);
    m_strip->setChecked(false);
    placeHelp();
  }
  if (low != m_short) {
    m_short = low;
    update();
  }
}

bool CompactLayout::covered(const QWidget* w) const {
  return m_over && w && m_pages->isAncestorOf(w) && w != m_pages->tabBar() &&
         !m_pages->tabBar()->isAncestorOf(w);
}

QWidget* CompactLayout::firstOfHelp() const {
  QWidget* window = m_help->window();
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (m_help->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
        w->isEnabled())
      return w;
  return nullptr;
}

void CompactLayout::keepKeys(QWidget* /*old*/, QWidget* now) {
  if (!covered(now)) return;
  // The program gave the keys to a field of another page meanwhile: the keys go back to that
  // one when the help folds away.
  if (!m_keysFrom || !m_keysFrom->isVisible()) m_keysFrom = now;
  if (QWidget* first = firstOfHelp()) first->setFocus(Qt::OtherFocusReason);
}

void CompactLayout::takeKeys() {
  QWidget* focused = m_help->window()->focusWidget();
  m_keysFrom = focused && !m_help->isAncestorOf(focused) ? focused : nullptr;
  if (QWidget* first = firstOfHelp()) first->setFocus(Qt::OtherFocusReason);
}

void CompactLayout::giveKeysBack() {
  // Back to where they were; where that is gone from view (another page shows now), they stay
  // where the writer took them, or go from the help to the strip.
  const QWidget* focused = m_help->window()->focusWidget();
  if (m_keysFrom && m_keysFrom->isVisible() && m_keysFrom->isEnabled())
    m_keysFrom->setFocus(Qt::OtherFocusReason);
  else if (!focused || m_help->isAncestorOf(focused))
    m_strip->setFocus(Qt::OtherFocusReason);
  m_keysFrom = nullptr;
}

void CompactLayout::placeHelp() {
  const QWidget* page = m_help->parentWidget();
  const bool over = m_narrow && m_strip->isChecked();
  const bool wasOver = m_over;
  m_over = over;
  m_escape->setEnabled(over);
  // Folded away, the help gives the keys back before it hides, which would pass them on to
  // whatever follows it.
  if (wasOver && m_narrow && !over) giveKeysBack();
  QRect place;
  if (m_narrow) {
    // Over the pages, below their tabs, up to the strip. Folded away it stays there hidden,
    // so that it asks for no more room than the pages.
    const QRect area = m_pages->geometry();
    place = QRect(QPoint(area.left(), area.top() + m_pages->pageRect().top()),
                  QPoint(m_strip->x() - kStripGap - 1, area.bottom()));
  } else {
    place = QRect(m_helpPlace.topLeft(),
                  QPoint(page->width() - m_helpRight - 1, page->height() - m_helpBottom - 1));
  }
  // Locked at its place against the content's present size, which may still be the size
  // of the other arrangement: its least width would not let it take that place.
  m_help->setMinimumWidth(0);
  m_help->setGeometry(place);
  Anchors::lock(m_help, Anchors::All);
  m_help->setMinimumWidth(m_leastHelp);
  // Over the pages it hides them, around its button too.
  m_help->setAutoFillBackground(over);
  m_help->setVisible(!m_narrow || over);
  if (over) m_help->raise();
  // Over the pages it takes the keys, which would go into fields it hides.
  if (over && !wasOver) takeKeys();
  m_strip->setVisible(m_narrow);
  m_strip->setArrowType(over ? Qt::RightArrow : Qt::LeftArrow);
  m_strip->setToolTip(over ? QStringLiteral("Back to the page") : QStringLiteral("Show the help"));
}

#include "gui/controls/SegmentedButton.h"

#include "gui/controls/ButtonFocus.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QToolButton>

SegmentedButton::SegmentedButton(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

SegmentedButton::~SegmentedButton() = default;

void SegmentedButton::setSegments(const QStringList& captions) {
  // setSegments may run inside a handler of a press on one of the old segments: they are
  // taken out at once and deleted once control is back in the event loop.
  for (const Segment& segment : m_segments) {
    segment.button->disconnect(this);
    segment.button->hide();
    segment.button->setObjectName(QString());
    segment.button->deleteLater();
  }
  m_segments.clear();
  for (const QString& caption : captions) addSegment(caption);
}

void SegmentedButton::addSegment(const QString& caption, int width) {
  const int index = segmentCount();
  auto* button = new QToolButton(this);
  button->setObjectName(QStringLiteral("segment%1").arg(index));
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setText(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  button->installEventFilter(this);
  button->show();
  m_segments.push_back({button, qMax(0, width)});
  showSelection(button);
  connect(button, &QToolButton::toggled, this, [this, button] { showSelection(button); });
  connect(button, &QToolButton::clicked, this, [this, index] {
    setSelectedIndex(index);
    handlePress(index);
  });
  placeSegments();
  updateGeometry();
}

QString SegmentedButton::segmentCaption(int index) const {
  const QToolButton* button = segmentButton(index);
  return button ? button->text() : QString();
}

void SegmentedButton::setSegmentCaption(int index, const QString& caption) {
  if (QToolButton* button = segmentButton(index)) {
    button->setText(caption);
    fitCaption(button, button->width());
    updateGeometry();
  }
}

int SegmentedButton::segmentWidth(int index) const {
  return segmentButton(index) ? m_segments[static_cast<std::size_t>(index)].width : 0;
}

void SegmentedButton::setSegmentWidth(int index, int width) {
  if (!segmentButton(index)) return;
  m_segments[static_cast<std::size_t>(index)].width = qMax(0, width);
  placeSegments();
  updateGeometry();
}

QToolButton* SegmentedButton::segmentButton(int index) const {
  if (index < 0 || index >= segmentCount()) return nullptr;
  return m_segments[static_cast<std::size_t>(index)].button;
}

int SegmentedButton::selectedIndex() const {
  for (int i = 0; i < segmentCount(); ++i) {
    if (isSegmentSelected(i)) return i;
  }
  return -1;
}

void SegmentedButton::setSelectedIndex(int index) {
  // The buttons' own signals carry no meaning here: only clicked is connected.
  for (int i = 0; i < segmentCount(); ++i) segmentButton(i)->setChecked(i == index);
}

bool SegmentedButton::isSegmentSelected(int index) const {
  const QToolButton* button = segmentButton(index);
  return button && button->isChecked();
}

QSize SegmentedButton::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const Segment& segment : m_segments) {
    const QSize hint = segment.button->sizeHint();
    width += segment.width > 0 ? segment.width : hint.width();
    height = qMax(height, hint.height());
  }
  return {width, height > 0 ? height : 22};
}

void SegmentedButton::handlePress(int index) { emit Pressed(index); }

void SegmentedButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSegments();
}

void SegmentedButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) placeSegments();
  if (event->type() == QEvent::PaletteChange) {
    for (const Segment& segment : m_segments) showSelection(segment.button);
  }
}

void SegmentedButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  const int chosen = selectedIndex();
  focusSegment(chosen >= 0 ? chosen - 1 : -1, 1);
}

bool SegmentedButton::eventFilter(QObject* watched, QEvent* event) {
  // A button moves the keyboard on to the window's next control by the arrows: among the
  // segments they move it to the segment beside.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  int at = -1;
  for (int i = 0; i < segmentCount(); ++i)
    if (segmentButton(i) == watched) at = i;
  if (at < 0) return QWidget::eventFilter(watched, event);
  const bool backwards = layoutDirection() == Qt::RightToLeft;
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // A control that Tab skips: Tab goes on from the control's place, not the segment's.
      if (focusPolicy() & Qt::TabFocus) break;
      ButtonFocus::moveOn(this,
                          key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focusSegment(at, backwards ? 1 : -1);
      return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusSegment(at, backwards ? -1 : 1);
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void SegmentedButton::focusSegment(int from, int step) {
  for (int i = from + step; i >= 0 && i < segmentCount(); i += step) {
    QToolButton* button = segmentButton(i);
    if (button->isEnabled() && button->isVisible()) {
      // A segment that the mouse does not give the keyboard to takes it from the keys.
      button->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void SegmentedButton::showSelection(QToolButton* button) {
  // The chosen segment wears the highlight colours, so that the answer shows at a glance;
  // the others take the colours of this control.
  QPalette p;
  if (button->isChecked()) {
    const QPalette own = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Button, own.color(group, QPalette::Highlight));
      p.setColor(group, QPalette::ButtonText, own.color(group, QPalette::HighlightedText));
    }
  }
  button->setPalette(p);
}

void SegmentedButton::placeSegments() {
  int fixed = 0;
  int shared = 0;
  for (const Segment& segment : m_segments) {
    if (segment.width > 0)
      fixed += segment.width;
    else
      ++shared;
  }
  const int free = qMax(0, width() - fixed);
  int left = 0;
  int sharedPlaced = 0;
  for (const Segment& segment : m_segments) {
    int w = segment.width;
    if (w == 0) {
      // The last shared segment takes what the division leaves over.
      ++sharedPlaced;
      w = sharedPlaced == shared ? free - (free / shared) * (shared - 1) : free / shared;
    }
    segment.button->setGeometry(left, 0, w, height());
    fitCaption(segment.button, w);
    left += w;
  }
}

void SegmentedButton::fitCaption(QToolButton* button, int width) {
  // A long caption in a narrow segment is set a little smaller rather than cut off; the
  // tooltip then carries it whole.
  constexpr int kPadding = 10;
  constexpr qreal kSmallestPoint = 7.0;
  button->setFont(QFont());
  button->setToolTip(QString());
  QFont font = this->font();
  const QString caption = button->text();
  if (caption.isEmpty() || font.pointSizeF() <= 0) return;
  bool shrunk = false;
  while (QFontMetrics(font).horizontalAdvance(caption) + kPadding > width &&
         font.pointSizeF() - 0.5 >= kSmallestPoint) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    shrunk = true;
  }
  if (!shrunk) return;
  button->setFont(font);
  button->setToolTip(caption);
}

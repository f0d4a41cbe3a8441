/*
 * Creates the pages' controls, puts them at window coordinates and gives them shared fonts,
 * colours and text defaults. Each placement stores the window position on the widget itself;
 * placing a child subtracts its parent's stored position to get the place within the parent. A
 * parent therefore has to be placed before its children. The add functions go through place first
 * and then set their own defaults on top.
 */
#include "gui/placement/WindowPlace.h"

#include "gui/controls/SegmentedButton.h"
#include "gui/placement/Anchors.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace {
const char* const kOrigin = "windowOrigin";
}

namespace WindowPlace {

void setOrigin(QWidget* widget, QPoint windowPos) { widget->setProperty(kOrigin, windowPos); }

// Climbs the parents until one has a stored origin and adds the positions passed on the way; no
// parent counts as (0, 0). A stored origin is the design place and does not follow later moves.
QPoint origin(const QWidget* widget) {
  if (!widget) return {};
  const QVariant stored = widget->property(kOrigin);
  if (stored.isValid()) return stored.toPoint();
  // A widget placed without this helper: its position within its own parent.
  return origin(widget->parentWidget()) + widget->pos();
}

void place(QWidget* widget, const QString& name, int left, int top, int width, int height,
           Qt::Edges anchors) {
  widget->setObjectName(name);
  const QPoint parentOrigin = origin(widget->parentWidget());
  // With the parent's origin at (100, 50), a control for window place (130, 70) goes to (30, 20)
  // within the parent.
  widget->setGeometry(left - parentOrigin.x(), top - parentOrigin.y(), width, height);
  setOrigin(widget, {left, top});
  // A group box's bold caption font is not meant for its controls.
  if (qobject_cast<QGroupBox*>(widget->parentWidget())) {
    QFont f = widget->font();
    f.setBold(false);
    widget->setFont(f);
  }
  // Qt keeps a child's distance to its parent's left and top by itself, so only other edges need a
  // lock, taken once the geometry is set.
  if (anchors != (L | T)) Anchors::lock(widget, anchors);
}

void place(QWidget* widget, const QString& name, QRect r, Qt::Edges anchors) {
  place(widget, name, r.x(), r.y(), r.width(), r.height(), anchors);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, QRect r,
                 Qt::Edges anchors) {
  auto* label = new QLabel(text, parent);
  place(label, name, r, anchors);
  setTextColor(label, kBlack);
  return label;
}

QPlainTextEdit* addTextArea(QWidget* parent, const QString& name, QRect r, Qt::Edges anchors) {
  auto* area = new LimitedPlainTextEdit(parent);
  place(area, name, r, anchors);
  textAreaDefaults(area);
  setBackground(area, kWhite);
  setTextColor(area, kBlack);
  return area;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, QRect r,
                       Qt::Edges anchors) {
  auto* button = new QPushButton(text, parent);
  place(button, name, r, anchors);
  // In a QDialog a push button is auto-default otherwise, and Enter could press it.
  button->setAutoDefault(false);
  return button;
}

QGroupBox* addGroupBox(QWidget* parent, const QString& name, const QString& title, QRect r,
                       Qt::Edges anchors) {
  auto* box = new QGroupBox(title, parent);
  place(box, name, r, anchors);
  // Has to follow place, which takes bold away from a box lying directly in another group box.
  setBold(box);
  return box;
}

void addSegments(SegmentedButton* button, const QStringList& captions, int width) {
  button->setFocusPolicy(Qt::NoFocus);
  for (const QString& caption : captions) {
    button->addSegment(caption, width);
    // The segment just added is the last one; it needs its own policy, since children do not
    // inherit the button's.
    button->segmentButton(button->segmentCount() - 1)->setFocusPolicy(Qt::NoFocus);
  }
  button->setSelectedIndex(-1);
}

void fillParent(QWidget* widget, const QString& name) {
  widget->setObjectName(name);
  QWidget* parent = widget->parentWidget();
  // Reads the parent's present size, so the parent must exist and have its size already.
  widget->setGeometry(parent->rect());
  setOrigin(widget, origin(parent));
  Anchors::lock(widget, Anchors::All);
}

void textAreaDefaults(QPlainTextEdit* area) {
  area->setTabChangesFocus(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SpellCheck::attach(area);
}

void textAreaDefaults(QTextEdit* area) {
  area->setTabChangesFocus(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Pasted text loses its formatting.
  area->setAcceptRichText(false);
  SpellCheck::attach(area);
}

void setTextColor(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  // Disabled is left out, so a disabled control keeps its own text colour.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::WindowText, color);
    p.setColor(group, QPalette::Text, color);
    p.setColor(group, QPalette::ButtonText, color);
  }
  widget->setPalette(p);
}

void setBackground(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  // Disabled is included here, so the background stays the same when the control is disabled.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, color);
    p.setColor(group, QPalette::Window, color);
  }
  widget->setPalette(p);
}

void setFontSize(QWidget* widget, int size, bool bold) {
  QFont f = widget->font();
  f.setPixelSize(size);
  // Set either way: leaving bold out also removes an existing bold.
  f.setBold(bold);
  widget->setFont(f);
}

void setBold(QWidget* widget) {
  QFont f = widget->font();
  f.setBold(true);
  widget->setFont(f);
}

void tabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    // Links neighbours front to back: a, b, c gives a to b, then b to c. A single widget changes
    // nothing.
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace WindowPlace

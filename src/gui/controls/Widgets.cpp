/*
 * Builds named labels and group boxes as children of a given parent, which owns them, and adjusts
 * the layout or height of existing controls.
 */
#include "gui/controls/Widgets.h"

#include "gui/controls/RadioGroup.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>

namespace Widgets {

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
  return named(new QLabel(text, parent), name);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry,
              Weight weight, Ink ink) {
  auto* l = label(parent, name, text);
  l->setGeometry(geometry);
  if (ink == Ink::BlackSheet) l->setStyleSheet(QStringLiteral("color: black;"));
  if (weight != Weight::Inherited) {
    // Setting the weight, even to regular, stops the label from following its parent's weight; its
    // other font attributes are still inherited.
    QFont font = l->font();
    font.setBold(weight == Weight::Bold);
    l->setFont(font);
  }
  if (ink == Ink::Black) {
    QPalette look = l->palette();
    look.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(look);
  }
  return l;
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& caption) {
  return named(new QGroupBox(caption, parent), name);
}

void sideBySide(RadioGroup* group) {
  if (auto* box = qobject_cast<QBoxLayout*>(group->layout()))
    box->setDirection(QBoxLayout::LeftToRight);
}

void growToText(QWidget* widget) {
  // A height of 20 at y 100 with a hint of 25 gives more = 5: y becomes 98 and the height 25, so
  // the odd pixel goes below.
  const int more = widget->sizeHint().height() - widget->height();
  if (more <= 0) return;
  widget->setGeometry(widget->x(), widget->y() - more / 2, widget->width(),
                      widget->height() + more);
}

}  // namespace Widgets

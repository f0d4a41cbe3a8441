#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class RadioGroup;

// Small helpers that make the named controls of panels and dialogs placed in their
// parent's own coordinates (WindowPlace places in window coordinates).
namespace Widgets {

// The weight of a label's font: the parent's, or set explicitly regular or bold.
enum class Weight { Inherited, Regular, Bold };
// The colour of a label's text: the parent's, black in the palette (every colour group),
// or black by the style sheet "color: black;".
enum class Ink { Inherited, Black, BlackSheet };

// Gives the widget its object name and returns it.
template <class W>
W* named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}
template <class W>
W* named(W* widget, const char* name) {
  return named(widget, QString::fromLatin1(name));
}

// A new W on the parent with this name and geometry (in the parent's coordinates).
template <class W>
W* placed(QWidget* parent, const QString& name, QRect geometry) {
  auto* widget = named(new W(parent), name);
  widget->setGeometry(geometry);
  return widget;
}
template <class W>
W* placed(QWidget* parent, const char* name, QRect geometry) {
  return placed<W>(parent, QString::fromLatin1(name), geometry);
}

// A named label for a layout.
QLabel* label(QWidget* parent, const QString& name, const QString& text);
// A named label at its geometry, with the given weight and text colour.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry,
              Weight weight = Weight::Inherited, Ink ink = Ink::Inherited);

// A named group box with this caption, for a layout.
QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& caption);

// Lays the group's buttons out in a row instead of a column.
void sideBySide(RadioGroup* group);

// Makes a one-line control at least as high as its text needs in its font, growing it
// evenly up and down, so that the text keeps the middle the design gave it. Call it once
// the font is set.
void growToText(QWidget* widget);

}  // namespace Widgets

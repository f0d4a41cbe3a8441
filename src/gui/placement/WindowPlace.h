#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>

#include <initializer_list>

class QGroupBox;
class SegmentedButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

// The pages give each control its place in window coordinates (those of the main
// window's content), also for controls inside group boxes, rectangles and tab panels.
// Every placed widget remembers its own window origin, so a child is placed relative
// to its parent, and its locked edges go to Anchors at its design place.
namespace WindowPlace {
inline constexpr Qt::Edges L = Qt::LeftEdge;
inline constexpr Qt::Edges T = Qt::TopEdge;
inline constexpr Qt::Edges R = Qt::RightEdge;
inline constexpr Qt::Edges B = Qt::BottomEdge;

// The window position of the widget's top left corner.
void setOrigin(QWidget* widget, QPoint windowPos);
QPoint origin(const QWidget* widget);

// Names the widget, places it at the window rectangle (left, top, width, height) and
// locks the given edges to its parent.
void place(QWidget* widget, const QString& name, int left, int top, int width, int height,
           Qt::Edges anchors);

// Makes the widget fill its parent (a page on a tab panel's page) at the parent's origin.
void fillParent(QWidget* widget, const QString& name);

// The defaults of a text area: Tab moves on to the next control, a vertical scroll bar
// when needed and none across (lines wrap), spell checking on.
void textAreaDefaults(QPlainTextEdit* area);
void textAreaDefaults(QTextEdit* area);

// Fixed colours, the same in the light and the dark appearance.
void setTextColor(QWidget* widget, const QColor& color);
void setBackground(QWidget* widget, const QColor& color);
// A font size in window points (pixels), optionally bold.
void setFontSize(QWidget* widget, int size, bool bold = false);
void setBold(QWidget* widget);

// The common controls of the pages, created on the parent at their window place, with
// the defaults of the window and black texts.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, QRect place,
                 Qt::Edges anchors = L | T);
// A plain text area with white background and black text.
QPlainTextEdit* addTextArea(QWidget* parent, const QString& name, QRect place, Qt::Edges anchors);
QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, QRect place,
                       Qt::Edges anchors);
// A group box with a bold caption (its controls keep the regular weight).
QGroupBox* addGroupBox(QWidget* parent, const QString& name, const QString& title, QRect place,
                       Qt::Edges anchors);
// Appends one segment per caption, each of the given width, no segment selected; the
// button takes no keyboard focus (no tab stop).
void addSegments(SegmentedButton* button, const QStringList& captions, int width);
// Places a created widget at a window rectangle.
void place(QWidget* widget, const QString& name, QRect place, Qt::Edges anchors);

inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};

// Makes the keyboard visit the widgets in this order (siblings in their tab order).
void tabOrder(std::initializer_list<QWidget*> widgets);
}  // namespace WindowPlace

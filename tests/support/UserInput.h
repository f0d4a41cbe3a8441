#pragma once

#include <QPoint>
#include <QString>

#include <initializer_list>

class QAbstractButton;
class QComboBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class SegmentedButton;

// Clicks and typing as a writer gives them: each goes only to a widget that a writer can
// reach (visible and enabled) and answers false otherwise, so that a test can QVERIFY it.
namespace UserInput {
// A press of the left mouse button on the widget (at its centre unless at is given).
bool click(QWidget* w, QPoint at = {});
// A press on the indicator of a radio button or check box.
bool clickIndicator(QAbstractButton* b);
// A press on the tab's heading; true when the tab is then current.
bool clickTab(QTabWidget* tabs, int index);
// A press on a segment; true when it is then selected.
bool clickSegment(SegmentedButton* b, int index);
bool clickRow(QTreeWidget* list, QTreeWidgetItem* item);
bool clickCell(QTableWidget* table, int row, int column);
// Chooses a row of a pop-up menu with the arrow keys.
bool chooseRow(QComboBox* box, int index);
// Replaces what a text control holds by typing: select all, then the keys of the text.
bool type(QWidget* w, const QString& text);

// How the press and the release of a click come: apart, the release only once the program
// took the press, or together, as a touchpad's tap (and xdotool) sends them: on an X display
// the release follows the press by 0 to 12 ms, another gap at each tap.
enum class Press { Apart, Tap };
// A click with the left button as the display delivers it: to the window that takes it at
// that point (an open popup first), not straight to the widget. On an X display (the
// platform xcb) it goes through the X server (XServerInput), elsewhere through the window's
// events. True once the program received press and release.
bool clickOnDisplay(QWidget* w, Press press, QPoint at = {});
// Keys as the display delivers them: to whichever window has the keyboard (elsewhere than on
// X, to the given window while none has). True once the program received them.
bool typeOnDisplay(QWidget* window, const QString& text);
// A chord of keys named by their key symbols as XServerInput::pressChord takes them
// ({"Control_L", "x"}, {"Alt_L", "e"}, {"Delete"}), the last one not a modifier, as the
// display delivers it, like typeOnDisplay. True once the program received the last key.
bool chordOnDisplay(QWidget* window, std::initializer_list<const char*> keys);

// The first row of the list whose column holds the text.
QTreeWidgetItem* row(QTreeWidget* list, const QString& text, int column = 0);
// The text a line, plain-text or rich-text control shows; empty for any other widget.
QString textOf(const QWidget* w);
}  // namespace UserInput

#pragma once

#include <QSize>
#include <QString>

class wStart;

namespace MainWindowFixture {
// Opens the main window, shown and exposed, over a new fixture catalogue at dbPath with an
// empty model and the helper operations (Globals::mf) made. Returns nullptr when the
// database or the window could not be made.
wStart* open(const QString& dbPath);
// The statements that empty every project table, the projects' own rows first: a test's
// filling of its database follows them.
QString emptyProjectsSql();
// Shows the window not maximised, its content (all below the menu bar) at the size given;
// true once the content has that size.
bool resizeContent(wStart* window, QSize size);
// Shows the window maximised and waits until it fills the screen's room: a window manager
// maximises it a moment later (without one it stays as it is, after two seconds).
void showMaximized(wStart* window);
}  // namespace MainWindowFixture

#pragma once

// Tab in a text area of the program moves the focus on to the next control and Shift+Tab back,
// as in a one-line field: no area takes a tab character, whoever made it (Ctrl+Tab moves on as
// well then). A text browser (the help, the report) keeps its own Tab, which steps through its
// links. Tab leaves a list or a table the same way, whose cells the arrows move between.
namespace TabMovesOn {
// Watches every widget of the application from now on; once is enough, more does nothing.
void install();
}  // namespace TabMovesOn

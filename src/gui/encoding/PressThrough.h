#pragma once

class Popover;

// A question page that the writer reads before going on to the act's fields: a press outside
// it closes it and then reaches what lies under the pointer (a field takes the focus, a button
// is pressed), on every platform alike, instead of only closing the page.
namespace PressThrough {
void attach(Popover* popover);
}  // namespace PressThrough

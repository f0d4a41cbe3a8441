#pragma once

// Runs the application's event loop until something quits it, at most for guardMs (the
// guard ends with the call, so it cannot end a later run). True when the guard had to
// end it.
namespace EventLoop {
bool runGuarded(int guardMs);
}

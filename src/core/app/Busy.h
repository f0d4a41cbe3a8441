#pragma once

#include <QString>

// Long work on the window's thread (an import, an export, a save of a large project) says
// what it is doing, so that the window can show it: while a display is installed, each step
// shows what the work does now and lets the windows paint themselves anew. The widgets
// library installs a display for the work of a command (gui/controls/BusyWork); without one
// a step does nothing, as in the tools and the core's tests.
namespace Busy {
class Display {
public:
  virtual ~Display() = default;
  // The work does this now: shown, and the windows painted anew.
  virtual void step(const QString& what) = 0;
  // A message or a file dialog comes: the display steps aside until the next step.
  virtual void stepAside() = 0;
};

// Installs the display (not owned). Passing nullptr removes it.
void install(Display* display);
Display* display();
void step(const QString& what);
void stepAside();
}  // namespace Busy

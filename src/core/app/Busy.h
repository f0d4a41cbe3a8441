#pragma once

#include <QString>

#include <functional>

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

// Installs the display (not owned) for this thread: a step on another thread shows nothing.
// Passing nullptr removes it.
void install(Display* display);
// The display installed, on its thread; null on any other.
Display* display();
void step(const QString& what);
// The work goes on as the last step said: the windows painted anew. Nothing before a step.
void again();
void stepAside();

// Long work that is one call (a parse of megabytes, the commit of a large transaction) keeps
// the display moving: while a display is installed, the work runs on a thread of its own and
// this thread steps the display (what) until it is done, every kAsideStepMs; without one it
// runs here. Either way it has ended on return. The work shows no message and touches no
// widget, and this thread uses nothing of what the work uses until it has ended (the display
// paints the windows and takes no input meanwhile).
inline constexpr int kAsideStepMs = 40;
void aside(const QString& what, const std::function<void()>& work);
}  // namespace Busy

#include "core/app/Busy.h"

#include <chrono>
#include <future>
#include <thread>

namespace {
Busy::Display* g_display = nullptr;
// The thread that installed the display, the only one it shows for.
std::thread::id g_thread;
// What the display's last step said.
QString g_said;

// The display, on its own thread; none on another (the work of aside()).
Busy::Display* shown() { return std::this_thread::get_id() == g_thread ? g_display : nullptr; }
}  // namespace

void Busy::install(Display* display) {
  g_display = display;
  g_thread = std::this_thread::get_id();
  g_said.clear();
}

Busy::Display* Busy::display() { return shown(); }

void Busy::step(const QString& what) {
  Display* display = shown();
  if (!display) return;
  g_said = what;
  display->step(what);
}

void Busy::again() {
  if (shown() && !g_said.isEmpty()) step(g_said);
}

void Busy::stepAside() {
  if (Display* display = shown()) display->stepAside();
}

void Busy::aside(const QString& what, const std::function<void()>& work) {
  if (!shown()) {
    work();
    return;
  }
  step(what);
  std::future<void> done = std::async(std::launch::async, work);
  while (done.wait_for(std::chrono::milliseconds(kAsideStepMs)) != std::future_status::ready)
    step(what);
  // An exception of the work comes out here, on this thread.
  done.get();
}

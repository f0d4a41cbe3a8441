#include "core/app/Busy.h"

namespace {
Busy::Display* g_display = nullptr;
}

void Busy::install(Display* display) { g_display = display; }

Busy::Display* Busy::display() { return g_display; }

void Busy::step(const QString& what) {
  if (g_display) g_display->step(what);
}

void Busy::stepAside() {
  if (g_display) g_display->stepAside();
}

/*
 * Holds the program's single, unowned view pointer, null until something is installed.
 */
#include "core/model/NarvexView.h"

namespace {
NarvexView* g_view = nullptr;
}

void NarvexView::install(NarvexView* view) { g_view = view; }

NarvexView* NarvexView::current() { return g_view; }

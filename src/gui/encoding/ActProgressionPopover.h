#pragma once

#include "gui/popover/Popover.h"

class BSPattern;
class wPopover;

// Explains the signpost order that a pattern canvas shows, for a throughline (1 to 4; 0 finds
// no examples), in a new popover beside the canvas, clear of the widgets keepClear names (see
// Popover::placeWindow).
namespace ActProgressionPopover {
wPopover* show(BSPattern* canvas, int throughline, const Popover::KeepClear& keepClear = {});
}

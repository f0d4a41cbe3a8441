#pragma once

#include <QList>

class BSPattern;
class QWidget;
class wPopover;

// Explains the signpost order that a pattern canvas shows, for a throughline (1 to 4; 0 finds
// no examples), in a new popover beside the canvas, clear of the widgets named in keepClear
// where the screen has room.
namespace ActProgressionPopover {
wPopover* show(BSPattern* canvas, int throughline, const QList<QWidget*>& keepClear = {});
}

#pragma once

#include "gui/popover/PagePopover.h"

// A popover that shows a page without the copy strip.
class wPopover final : public PagePopover {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wPopover)
public:
  explicit wPopover(QWidget* parent = nullptr);
};

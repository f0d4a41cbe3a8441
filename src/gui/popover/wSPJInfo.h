#pragma once

#include "gui/popover/PagePopover.h"

// The prompt popover: the prompt page and, below it, the copy strip.
class wSPJInfo final : public PagePopover {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wSPJInfo)
public:
  explicit wSPJInfo(QWidget* parent = nullptr);

  ctCallAI* ctCallAIEncoding = nullptr;
};

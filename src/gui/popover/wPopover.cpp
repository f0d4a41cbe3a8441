/*
 * Sets up a PagePopover with 368 and its object name.
 */
#include "gui/popover/wPopover.h"

wPopover::wPopover(QWidget* parent) : PagePopover(parent, 368) {
  setObjectName(QStringLiteral("wPopover"));
}

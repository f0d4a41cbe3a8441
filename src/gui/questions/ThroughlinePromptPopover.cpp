/*
 * Builds the prompt page from the current inputs at each call and opens it in a popover anchored
 * to the button.
 */
#include "gui/questions/ThroughlinePromptPopover.h"

#include "core/questions/ThroughlinePrompt.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/wSPJInfo.h"

wSPJInfo* TLPrompt(QWidget* btnPromptTL, const QList<QWidget*>& keepInView) {
  return openPagePopover<wSPJInfo>(
      btnPromptTL, PopoverPlacements::Throughlines,
      ThroughlinePrompt::promptPage(ThroughlinePrompt::currentInputs()), {},
      {QList<QWidget*>{btnPromptTL} + keepInView, {}});
}

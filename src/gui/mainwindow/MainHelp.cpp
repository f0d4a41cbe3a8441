/*
 * Passes help requests on, asking exists() first because instance() would create the window.
 */
#include "gui/mainwindow/MainHelp.h"

#include "gui/controls/ctHelp.h"
#include "gui/mainwindow/wStart.h"

void SendToMainHelp(const HelpRequestPtr& request) {
  if (!wStart::exists()) return;
  if (ctHelp* help = wStart::instance()->ctHTML) help->setD(request);
}

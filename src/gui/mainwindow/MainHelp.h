#pragma once

#include "core/pages/HelpRequest.h"

// Shows a help request in the main window's help panel; nothing while the window does not
// exist (a panel on its own, as in tests).
void SendToMainHelp(const HelpRequestPtr& request);

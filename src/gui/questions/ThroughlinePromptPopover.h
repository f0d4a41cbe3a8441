#pragma once

class QWidget;
class wSPJInfo;

// Opens the prompt that explores the throughline the Throughlines page shows, in a new
// prompt popover beside btnPromptTL, built from the window's selections of this moment.
wSPJInfo* TLPrompt(QWidget* btnPromptTL);

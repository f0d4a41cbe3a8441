#pragma once

#include <QList>

class QWidget;
class wSPJInfo;

// Opens the prompt that explores the throughline the Throughlines page shows, in a new
// prompt popover beside btnPromptTL, built from the window's selections of this moment. It
// covers neither the button nor the fields named (the notes the answer goes into).
wSPJInfo* TLPrompt(QWidget* btnPromptTL, const QList<QWidget*>& keepInView = {});

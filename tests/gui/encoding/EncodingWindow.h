#pragma once

// The main window's Encoding page opened on a story's first act, for the tests of the act
// card's popovers.
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "support/UserInput.h"

namespace EncodingWindow {

// Makes the story the window's open project, with a Domain and a Concern for each
// throughline, shows the Encoding page and presses the Main Character's first cell and its
// first act. True when both presses landed.
inline bool openFirstAct(wStart* window, qint64 story) {
  window->tpMain->setCurrentIndex(0);
  window->ClearFields();
  Globals::nx->id = story;
  for (size_t t = 0; t < 4; ++t) {
    Globals::nx->Q3TL[t].Domain = qint64(t) + 1;
    Globals::nx->Q3TL[t].Concern = 2;
  }
  window->tpMain->setCurrentIndex(7);
  ctCardboard* board = window->ctCardboard1;
  return UserInput::clickCell(board->lbSPJ(), 0, 1) && UserInput::clickTab(board->tpSPJO(), 0);
}

}  // namespace EncodingWindow

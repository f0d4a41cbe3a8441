#pragma once

// The main window's Encoding page opened on a story's first act, for the tests of the act
// card's popovers.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "support/UserInput.h"

namespace EncodingWindow {

// Makes the story the window's open project, with a Domain and a Concern for each
// throughline (stored so, as a project opened from the list holds them), shows the Encoding
// page and presses the Main Character's first cell and its
// first act. True when both presses landed.
inline bool openFirstAct(wStart* window, qint64 story) {
  window->tpMain->setCurrentIndex(0);
  window->ClearFields();
  Globals::nx->id = story;
  for (size_t t = 0; t < 4; ++t) {
    Globals::nx->Q3TL[t].Domain = qint64(t) + 1;
    Globals::nx->Q3TL[t].Concern = 2;
  }
  if (!Globals::db->exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='1-2-0-0', Q3TLOS='2-2-0-0', "
                                        "Q3TLIC='3-2-0-0', Q3TLRS='4-2-0-0' WHERE id=%1")
                             .arg(story)))
    return false;
  window->tpMain->setCurrentIndex(7);
  ctCardboard* board = window->ctCardboard1;
  return UserInput::clickCell(board->lbSPJ(), 0, 1) && UserInput::clickTab(board->tpSPJO(), 0);
}

}  // namespace EncodingWindow

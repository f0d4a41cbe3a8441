// The main window back to no project, and a stored project opened into its pages.
#include "gui/mainwindow/wStart.h"

#include "gui/controls/Page.h"
#include "gui/document/SaveQuestion.h"
#include "gui/editors/ctHelp.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/HelpRequest.h"
#include "core/projects/ProjectStore.h"

#include <optional>

void wStart::openingStep() const {
  if (!m_openingStep.isEmpty()) Busy::step(m_openingStep);
}

void wStart::ClearFields(bool forOpen) {
  // Typing not written yet goes into the project it was made for before the pages empty.
  SaveQuestion::settle();
  // The panels below send their help as they reset; only the last page stays, so only
  // that one is loaded.
  ctHelp::Hold help(ctHTML);
  Globals::nx = std::make_shared<Narvex>();
  UpdateFld = false;
  for (Page* page : pages()) {
    if (!page) continue;
    page->clear(forOpen);
    openingStep();
  }
  ctHTML->setD(knowledgeHelpRequest(QStringLiteral("StoryData")));
}

void wStart::DBDisplayProject() {
  // A database file that has turned writable since it was found read-only takes changes from
  // the project opened anew.
  if (Globals::db) Globals::db->regainWrites();
  std::optional<ProjectStore::ProjectRecord> record;
  const OpResult read = Globals::db && Globals::nx
                            ? ProjectStore::readProject(*Globals::db, Globals::nx->id, record)
                            : OpResult::failure(QStringLiteral("database is not open"));
  if (!read && Globals::db) Globals::MsgBox(QStringLiteral("Error: ") + read.message(), QString());
  // A project deleted elsewhere opens as nothing: that is said, and the list read anew.
  if (read && !record && openProjectId() > 0) {
    reportProjectGone();
    return;
  }
  for (Page* page : pages()) {
    if (!page) continue;
    openingStep();
    page->load(record ? &*record : nullptr);
  }
}

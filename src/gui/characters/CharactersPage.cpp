#include "gui/characters/CharactersPage.h"

#include "gui/characters/ctCharacter.h"
#include "gui/document/OpenDocument.h"
#include "gui/placement/TabPanel.h"
#include "gui/placement/WindowPlace.h"

#include "core/app/Busy.h"
#include "core/app/DbReads.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"

#include <QPushButton>

#include <algorithm>

using namespace WindowPlace;

CharactersPage::CharactersPage(QWidget* page) : Page(page, PageNavigation::Characters) {
  fillParent(this, QStringLiteral("CharactersPage"));

  tpArchetypes = new TabPanel(this);
  place(tpArchetypes, QStringLiteral("tpArchetypes"), QRect(40, 120, 798, 790), L | T | B);
  tpArchetypes->addPages({QStringLiteral("Protagonist"), QStringLiteral("Antagonist"),
                          QStringLiteral("Guardian"), QStringLiteral("Distraction"),
                          QStringLiteral("Reason"), QStringLiteral("Emotion"),
                          QStringLiteral("Sidekick"), QStringLiteral("Sceptic")});
  for (int i = 0; i < 8; ++i) {
    auto* panel = new ctCharacter(tpArchetypes->page(i));
    place(panel, QStringLiteral("ctCharacter%1").arg(i), QRect(60, 158, 758, 732), L | T | B);
    panel->setAutoFillBackground(true);
    setBackground(panel, kWhite);
    panel->setIdx(0);
    panel->ResetAT = false;
    ctCharacters[i] = panel;
  }
  tpArchetypes->setCurrentIndex(0);

  btnATDefaultSaved =
      addButton(this, QStringLiteral("btnATDefaultSaved"),
                QStringLiteral("Reset traits to default!"), QRect(40, 922, 180, 20), L | B);

  connect(btnATDefaultSaved, &QPushButton::clicked, this,
          &CharactersPage::btnATDefaultSaved_Pressed);
}

void CharactersPage::btnATDefaultSaved_Pressed() {
  for (size_t i = 0; i < ctAT.size(); ++i) {
    ctAT[i]->ResetAT = true;
    ctAT[i]->setIdx(qint64(i));
  }
}

void CharactersPage::CollectCT() {
  ctAT.clear();
  ctAT.assign(ctCharacters.begin(), ctCharacters.end());
}

void CharactersPage::ShowCharacters() {
  const bool noProject = openProjectId() < 1;
  for (size_t i = 0; i < ctAT.size(); ++i) {
    ctAT[i]->ResetAT = noProject;
    ctAT[i]->setIdx(qint64(i));
    // A character's long notes take a while to read and show: the opening of a large
    // project paints the window between them.
    Busy::again();
  }
}

void CharactersPage::clear(bool forOpen) {
  // A panel still in its start state is assigned twice: its first assignment only ends that
  // state.
  for (ctCharacter* c : ctCharacters) {
    const bool starting = c->isStartup;
    const bool archetype = std::find(ctAT.begin(), ctAT.end(), c) != ctAT.end();
    c->KeepNotesForLoad = forOpen && archetype;
    c->setIdx(-1);
    if (!archetype) continue;
    c->ResetAT = true;
    if (starting) c->setIdx(-1);
  }
  tpArchetypes->setCurrentIndex(0);
}

bool CharactersPage::load(const ProjectStore::ProjectRecord* /*record*/) {
  // The archetypes' rows are read before any panel shows one, each once (the panels take
  // them from the document): the first read another program's lock stops ends the opening,
  // so that it waits no more than one short wait and no panel shows a character unread.
  if (ProjectDocument* document = OpenDocument::document()) {
    for (int slot = 0; slot < ProjectDocument::characterCount; ++slot) {
      bool failed = false;
      document->character(slot, &failed);
      if (failed && DbReads::instance().locked()) return false;
    }
  }
  // Also when the row could not be read: the panels read their own rows.
  tpArchetypes->setCurrentIndex(0);
  ShowCharacters();
  return true;
}

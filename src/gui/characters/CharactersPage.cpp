#include "gui/characters/CharactersPage.h"

#include "gui/characters/ctCharacter.h"
#include "gui/controls/TabPanel.h"
#include "gui/controls/WindowPlace.h"

#include <QPushButton>

using namespace WindowPlace;

CharactersPage::CharactersPage(QWidget* page) : QWidget(page) {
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

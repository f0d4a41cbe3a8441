#pragma once

#include "gui/controls/Page.h"

#include <QWidget>

#include <array>
#include <vector>

class QPushButton;
class TabPanel;
class ctCharacter;

// The "Characters" page: a tab panel with the eight archetype panels and the button that
// shows every archetype's default traits again.
class CharactersPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CharactersPage)
public:
  explicit CharactersPage(QWidget* page);

  TabPanel* tpArchetypes = nullptr;
  // ctCharacter0 to ctCharacter7; panel N lies on sub-page N and shows archetype N.
  std::array<ctCharacter*, 8> ctCharacters{};
  QPushButton* btnATDefaultSaved = nullptr;

  // The eight panels in archetype order, once the window has opened.
  std::vector<ctCharacter*> ctAT;

  // Every panel shows its archetype's default traits.
  void btnATDefaultSaved_Pressed();
  // Takes the eight panels as the archetype slots.
  void CollectCT();
  // Each archetype slot shows its archetype: the defaults while no project is open.
  void ShowCharacters();

  // Every panel empties once and the archetype slots are asked for their default traits;
  // before an open the slots keep their notes for the load to replace.
  void clear(bool forOpen) override;
  bool load(const ProjectStore::ProjectRecord* record) override;
};

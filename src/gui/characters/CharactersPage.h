#pragma once

#include <QWidget>

#include <array>

class QPushButton;
class TabPanel;
class ctCharacter;

// The "Characters" page: a tab panel with the eight archetype panels and the button that
// shows every archetype's default traits again.
class CharactersPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CharactersPage)
public:
  explicit CharactersPage(QWidget* page);

  TabPanel* tpArchetypes = nullptr;
  // ctCharacter0 to ctCharacter7; panel N lies on sub-page N and shows archetype N.
  std::array<ctCharacter*, 8> ctCharacters{};
  QPushButton* btnATDefaultSaved = nullptr;

  void btnATDefaultSaved_Pressed() {}
};

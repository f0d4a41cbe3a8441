#pragma once

#include "gui/controls/Page.h"

#include <QWidget>

#include <array>

class BigScreenLabel;
class LinkLabel;
class QGroupBox;
class QLabel;
class QTreeWidget;
class RectangleFrame;
class nxTextArea;
class nxTextField;

// The "Story Data" page: the project list above, the five story-data fields of the open
// project below. Placed on a page of the main tab panel, whose size it takes.
class StoryDataPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(StoryDataPage)
public:
  explicit StoryDataPage(QWidget* page);

  // The controls' own opening code, run once every control of the window exists.
  void runOpening();

  QGroupBox* gbStoryData = nullptr;
  RectangleFrame* Rectangle1 = nullptr;
  QLabel* Label4 = nullptr;
  nxTextArea* StoryIdea = nullptr;
  QLabel* Label5 = nullptr;
  nxTextArea* MainCharacter = nullptr;
  QLabel* Label6 = nullptr;
  nxTextArea* ImpactCharacter = nullptr;
  QLabel* Label7 = nullptr;
  nxTextField* StoryTitle = nullptr;
  // Elements 0 to 2 of the window's lblBigScreen array.
  std::array<BigScreenLabel*, 3> lblBigScreen{};
  LinkLabel* lblAIURL = nullptr;
  nxTextField* AIURL = nullptr;
  QTreeWidget* lbProject = nullptr;

  // The five story-data fields; the project list is the window's.
  void clear(bool forOpen) override;
  bool load(const ProjectStore::ProjectRecord* record) override;

  // The list's events, passed on to the window, which owns the project commands.
  void lbProject_Opening() { emit ProjectListOpening(); }
  void lbProject_HeaderPressed(int column) { emit ProjectHeaderPressed(column); }
  void lbProject_SelectionChanged() { emit ProjectSelectionChanged(); }

signals:
  void ProjectListOpening();
  void ProjectHeaderPressed(int column);
  void ProjectSelectionChanged();
};

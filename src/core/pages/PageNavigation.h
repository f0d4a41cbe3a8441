#pragma once

#include <QString>

#include <optional>

// What a change of the main window's page decides without looking at widgets: the key of
// the page's help text and the caption of the save button.
namespace PageNavigation {

// The main window's pages, in tab order.
enum Page : int {
  StoryData = 0,
  MainCharacter = 1,
  OverallStory = 2,
  Throughlines = 3,
  Narrative = 4,
  Premise = 5,
  Characters = 6,
  Encoding = 7,
  Weaving = 8,
  Report = 9,
};

// The Dictionary key of the help of a page; on the Narrative page the key of the sub-page
// shown (0 Genre, 1 Narrative Device, 2 Narrative Space, 3 Point of View). Empty for an
// index that names no page or sub-page.
QString helpKey(int page, int narrativeSubPage);

// The save button's caption on a page while a saved project (projectId 1 or more) is
// open; nothing while none is open, when the caption stays as it is.
std::optional<QString> saveCaption(int page, qint64 projectId);

}  // namespace PageNavigation

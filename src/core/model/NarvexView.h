#pragma once

#include <QString>
#include <QStringList>

// A segmented answer button as the model reads it: the captions of its segments in
// segment order and the selected segment, -1 when nothing is chosen.
struct SegmentChoice {
  QStringList captions;
  int selected = -1;

  bool hasSelection() const { return selected >= 0 && selected < captions.size(); }
  // The caption of the selected segment; empty when nothing is chosen.
  QString chosen() const { return hasSelection() ? captions.at(selected) : QString(); }
  // The caption of the segment at index; empty outside the segments.
  QString caption(qint64 index) const {
    return index >= 0 && index < captions.size() ? captions.at(index) : QString();
  }
};

// What the model asks of the main window. The widgets library implements it over the
// main window and installs it at start-up; tests install their own. Without one the
// model reads empty values. Every reader but premiseText answers "nothing chosen" until
// the window overrides it.
class NarvexView {
public:
  virtual ~NarvexView() = default;

  // The text of the premise area (taPremise) at this moment.
  virtual QString premiseText() const = 0;

  // The text of a Story Data field: 0 StoryTitle, 1 StoryIdea, 2 MainCharacter,
  // 3 ImpactCharacter.
  virtual QString storyDataText(int /*index*/) const { return {}; }
  // The answer button sbtnMainCharacter(k): 0 Resolve, 1 Growth, 2 Approach, 3 Problem
  // solving style.
  virtual SegmentChoice mainCharacterAnswer(int /*k*/) const { return {}; }
  // The answer button sbtnPlot(k): 0 Driver, 1 Limit, 2 Outcome, 3 Judgement.
  virtual SegmentChoice plotAnswer(int /*k*/) const { return {}; }
  // The level button sbtnOverall(k) of the throughline the Throughlines page shows:
  // 0 Domain, 1 Concern, 2 Issue, 3 Problem.
  virtual SegmentChoice throughlineLevel(int /*k*/) const { return {}; }
  // The selected row of the throughline chooser popThroughline (0 Main Character,
  // 1 Overall Story, 2 Impact Character, 3 Relationship Story); -1 when none.
  virtual int throughlineRow() const { return -1; }
  // Selects a row of popThroughline (-1: none, as throughlineRow may have answered). The
  // window's handling of the change has run to its end when this returns, so the level
  // buttons show that throughline's stored choices (also when the row was already
  // selected).
  virtual void selectThroughlineRow(int /*row*/) {}

  // Installs the view (not owned); nullptr removes it.
  static void install(NarvexView* view);
  static NarvexView* current();
};

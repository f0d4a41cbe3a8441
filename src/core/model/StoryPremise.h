#pragma once

#include <QString>
#include <QStringList>

// The premise of the open project: the captions of the eight dynamics answers, the
// premise items, the premise prompt and the author identification.
class StoryPremise final {
public:
  QString Driver;
  QString Consequence;
  QString Goal;
  QString Limit;
  QString Outcome;
  QString Resolve;
  QString Growth;
  QString PremisePrompt;
  QString Judgement;
  QString NarrativeFamily;
  // Index of the throughline whose Concern is the story's goal (Overall Story).
  qint64 idxGoalTL = 1;
  QStringList Requirements;
  QStringList Forewarnings;
  QString Approach;
  QString ProblemSolvingStyle;
  // The Problem of the Main Character throughline.
  QString CrucialElement;
  // The author-identification text.
  QString AuthorMC;
};

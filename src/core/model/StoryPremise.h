#pragma once

#include <QString>
#include <QStringList>

struct SegmentChoice;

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

  // The caption of the horizontal neighbour (0 with 1, 2 with 3) of the button's
  // selected segment; empty without a selection.
  QString GetNeighbour(const SegmentChoice& button) const;
  // Reads every premise item anew: the eight answers from the window, then, from the
  // stored choices of the Main Character and the goal throughline as the Throughlines page
  // shows them, the crucial element, the narrative family, the goal, its requirements,
  // forewarnings and consequence; builds the premise prompt. The throughline chooser is
  // not touched.
  void CollectItems();
  // Refills Forewarnings with the concerns at the position (the goal's dynamic pair) in
  // the neighbour and in the dynamic pair of the goal throughline's domain; one empty text
  // when none is found or the position is negative (no goal).
  void GetForewarnings(qint64 position);
  // Sets AuthorMC for the crucial element in the open project (Globals::nx's id).
  void dbMCCharacter();

private:
  void ConstructPremisePrompt();
  // The concern at the 0-based position within the named domain, or the empty text;
  // "Error: " with the database's message when the lookup fails.
  QString SQLTypeDomain(qint64 position, const QString& domain) const;
};

#pragma once

#include "core/model/NarvexView.h"

#include <QString>

#include <array>

class Db;

// The two catalogue sections of the report's static story points: what the chosen
// answers of a group of dynamics questions mean together, and the scene instructions.
// Both only read; a failing statement shows "Error: " with the database's message and
// the section is built as far as it got.
namespace StaticStoryPoints {
// The question groups: questions 1 to 4 (Main Character) and 5 to 8 (Overall Story).
enum class Group { MainCharacter, Story };

// "Information combined": the formulation of every combination of the group's
// questions whose answer pattern (one character per question: the answer's segment
// index, "x" while unanswered) matches the answers, all under one heading, the
// combinations of fewer questions first. Empty when none matches.
// answers holds the group's four questions in order.
QString NXGetCombination(Db& db, Group group, const std::array<SegmentChoice, 4>& answers);

// The answer pattern of the questions (decimal ids, "-" between two) for the group's
// answers; empty when the list names a question outside the group.
QString answerPattern(const QString& idQuestion, Group group,
                      const std::array<SegmentChoice, 4>& answers);

// The scene instructions: the Dictionary article "SceneStructure" with its caption in
// upper case as the heading. Empty without the article.
QString NXGetSceneInstructions(Db& db);
}  // namespace StaticStoryPoints

#pragma once

#include <QString>

#include <array>

// The prompts of the two dynamics pages: the four answers of a page and the story data
// filled into a fixed template, then into the page template.
namespace DynamicsPrompt {

struct Inputs {
  // The captions of the page's four selected answers; empty where none is selected.
  std::array<QString, 4> answers;
  QString title;
  QString idea;
  QString mainCharacter;
  QString impactCharacter;
};

// The filled prompts (HTML fragments). Texts go in escaped and are never searched for
// tokens again.
QString mainCharacterPrompt(const Inputs& inputs);
QString overallStoryPrompt(const Inputs& inputs);
// The prompts in the page template, captioned "Main Character Dynamics" and "Overall
// Story Dynamics".
QString mainCharacterPage(const Inputs& inputs);
QString overallStoryPage(const Inputs& inputs);

// What the window shows now, read through the NarvexView: page 0 the Main Character
// answers, page 1 the Overall Story answers.
Inputs currentInputs(int page);

}  // namespace DynamicsPrompt

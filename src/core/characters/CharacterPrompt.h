#pragma once

#include <QString>

#include <array>

// The character-development prompt of an archetype panel.
namespace CharacterPrompt {
// The archetype name of a slot 0..7; empty for any other value.
QString ArchetypeName(int slot);
// The prompt template: five paragraphs separated by empty lines.
const QString& PromptTemplate();

struct Input {
  int slot = -1;                  // 0..7
  QString name;                   // the character's name; empty: no name clause
  int team = -1;                  // selected team 0..2, -1 none
  QString teamCaption;            // caption of the selected team button
  std::array<QString, 8> traits;  // captions of the eight trait buttons
};

// The prompt text: name, team caption and trait captions go in HTML-escaped and are never
// searched for placeholders again. Empty for a slot outside 0..7.
QString Content(const Input& input);
// The whole page ("Character Development"); empty for a slot outside 0..7.
QString Page(const Input& input);
}  // namespace CharacterPrompt

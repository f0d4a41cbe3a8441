#pragma once

#include "core/model/NarvexView.h"

#include <QString>

#include <array>

// The prompt that explores the throughline the Throughlines page shows, built from the
// level buttons of that throughline and the Main Character's Resolve answer.
namespace ThroughlinePrompt {

struct Inputs {
  // The chooser's row: 0 Main Character, 1 Overall Story, 2 Impact Character,
  // 3 Relationship Story.
  int row = 0;
  // Domain, Concern, Issue and Problem level buttons of that throughline.
  std::array<SegmentChoice, 4> levels;
  // The Resolve answer: -1 none, 0 "Change", 1 "Steadfast".
  int resolve = -1;
};

// The chooser's row text ("Main Character Throughline" ...); empty outside 0 to 3.
QString rowText(int row);

// The filled prompt (an HTML fragment). Captions go in escaped and are never searched
// for placeholders again.
QString promptText(const Inputs& inputs);
// The prompt in the page template, with the caption "Explore the " + the row text.
QString promptPage(const Inputs& inputs);

// What the window shows now, read through the NarvexView (row 0 when none is chosen).
Inputs currentInputs();

}  // namespace ThroughlinePrompt

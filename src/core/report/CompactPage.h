#pragma once

#include "core/model/NarvexView.h"

#include <QString>

#include <array>

class Narvex;

// The compact report: a page of its own with a two-by-two table, one coloured cell per
// throughline (Main Character and Overall Story above, Impact Character and Relationship
// Story below). Each cell lists the throughline's Domain, Concern, Issue and Problem; the
// Main Character and Overall Story cells list their four dynamics answers above them.
// The coloured heading is a table cell of its own: the viewer colours cells, not blocks.
namespace CompactPage {
// The page with its placeholders "@MC", "@OS", "@IC" and "@RS".
const QString& pageTemplate();

// The page for the model's answers and the four throughlines' levels (Domain, Concern,
// Issue, Problem each), index = throughline. A value without a choice reads "No data!".
QString build(const Narvex& nx, const std::array<std::array<SegmentChoice, 4>, 4>& throughlines);

// The Main Character (throughline 0) or Overall Story (1) dynamics paragraph, closed by a
// horizontal rule; empty for the other throughlines.
QString dynamicsParagraph(const Narvex& nx, int throughline);
// The prefix followed by the paragraph of a throughline's four levels.
QString CrNxCoTL(const QString& prefix, const std::array<SegmentChoice, 4>& levels);
}  // namespace CompactPage

#pragma once

#include "core/model/NarvexView.h"

#include <QString>

#include <array>

class Db;
class Throughline;

// A throughline's four levels as the Throughlines page shows them: each level offers the
// story points under the choice of the level above (the four domains at the top) with
// the stored choice selected. A level under one without a choice offers nothing.
namespace ThroughlineLevels {
// Reads the captions from the catalogue. A failing statement sets error to the
// database's message; the levels read before it stay.
std::array<SegmentChoice, 4> read(Db& db, const Throughline& throughline, QString& error);
}  // namespace ThroughlineLevels

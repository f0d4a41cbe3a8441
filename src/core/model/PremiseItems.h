#pragma once

#include "core/app/OpResult.h"
#include "core/model/NarvexView.h"

#include <QString>
#include <QStringList>

#include <array>

class Db;
class StoryPremise;

// The quad arithmetic, the catalogue lookup and the prompt of the premise items, on
// captions and indices only; StoryPremise reads the window and calls these.
namespace PremiseItems {

// The partner of a 0-based quad position in a relation table; -1 outside 0 to 3.
qint64 partner(const std::array<qint64, 4>& table, qint64 position);

// The caption of the horizontal neighbour of the selected segment (0 with 1, 2 with 3);
// empty without a selection.
QString neighbour(const SegmentChoice& button);

// The requirements of the goal, the selected segment of the goal throughline's Concern
// level: the goal's dynamic pair, then the two other concerns in position order. One
// empty text without a goal.
QStringList requirements(const SegmentChoice& goal, const std::array<qint64, 4>& dp);

// The caption of the concern at the 0-based position within the named domain; empty
// when there is none (a negative position runs no lookup). A failing statement gives the
// database's message and leaves caption empty.
OpResult concernAt(Db& db, qint64 position, const QString& domain, QString& caption);

// The premise prompt, the template filled with the four story-data texts (title, idea,
// Main Character, Impact Character) and the premise's items. A value is put in as typed
// and never searched again for placeholders; a missing value gets its fallback.
QString premisePrompt(const std::array<QString, 4>& storyData, const StoryPremise& premise);

// The prompt's template, with its placeholders.
const QString& promptTemplate();

}  // namespace PremiseItems

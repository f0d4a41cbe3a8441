#pragma once

#include "core/model/NarvexView.h"

#include <QString>
#include <QStringList>

class Db;

// The two lists of the report's progressive story points, built from a level of the
// Throughlines page: the concerns as the subject matter of the acts and the thematic
// sequences of the issues.
namespace ProgressiveStoryPoints {
// One item per concern of the level, the chosen one in bold, each with the sentence
// that names the concern's issues (looked up by its caption). A failing lookup shows
// "Error: " with the database's message; the concern's item then has no sentence.
QString ActGetContentIssues(Db& db, const SegmentChoice& concerns);

// One item per pair of the level's issues, each with the question the pair raises; the
// pairs that hold the chosen issue (the first one when none is chosen) come in bold
// with that issue first.
QString IssueGetThematicSequences(const SegmentChoice& issues);

// The sequence entries in list order: "A/B" for a pair with the chosen issue A, "_C/D"
// for a pair without it. Sorted by code units, so "_" sorts after upper-case and before
// lower-case letters whatever the locale.
QStringList sequenceEntries(const SegmentChoice& issues);
}  // namespace ProgressiveStoryPoints

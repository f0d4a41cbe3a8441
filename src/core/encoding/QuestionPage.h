#pragma once

#include <QString>

class Db;

// The question page of a pressed segment of an act card's signpost or plot-sequence button:
// the act's description, the catalogue question of the story point for the throughline, and
// a request for a title.
namespace QuestionPage {
// The question of a story point for a throughline: the column (one of "QMC", "QOS", "QIC",
// "QRS") of the last row of the table ("StoryConcern" or "StoryIssue") with that caption.
// Empty when no row has the caption, or when column or table is not one of those; a failed
// query shows "Error: " and yields an empty text with ok false.
QString question(Db& db, const QString& column, const QString& table, const QString& caption,
                 bool* ok = nullptr);

// The page. caption is the story point's name (already cut before its "*"), actCaption the
// act's tab caption and actText its description (HTML). signpost chooses the wording of the
// signpost button; otherwise that of the plot sequence.
QString page(const QString& column, const QString& caption, const QString& actCaption,
             const QString& actText, const QString& question, bool signpost);
}  // namespace QuestionPage

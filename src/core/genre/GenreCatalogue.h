#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The lookups behind the genre pickers: the values of a genre category, the genres with a
// value, the sub-genres of a genre and the explanations of a genre for a throughline and of
// a sub-genre. Every lookup reports a failed query with "Error: " and returns what it read
// before the failure.
namespace GenreCatalogue {

// The four category buttons: their captions and the genre column each one lists. Only
// these column names ever reach a statement's text.
inline constexpr std::array<const char*, 4> kCategoryCaptions = {"Value", "Need", "Emotion",
                                                                 "Event"};
inline constexpr std::array<const char*, 4> kCategoryColumns = {"valueshift", "need", "emotion",
                                                                "event"};
// The throughline buttons in button order, and the throughline id of each.
inline constexpr std::array<const char*, 4> kThroughlineCaptions = {"OS", "MC", "IC", "RS"};
inline constexpr std::array<qint64, 4> kThroughlineIds = {2, 1, 3, 4};

// The kind word of a row of the kind picker: 1 "External", 2 "Internal", else none.
QString KindWord(int kindRow);
// The category caption and column of a button; button 0 for an index outside the four.
QString CategoryCaption(int category);
QString CategoryColumn(int category);
// The placeholder row of the category values: "-- Please select Value --".
QString CategoryPlaceholder(int category);

// A catalogue row as a picker row: its id (the row tag) and its text.
struct Choice {
  qint64 id = 0;
  QString text;
};

// The distinct values of the category's column among the genres of the kind (all genres
// for no kind word), sorted by the value; a missing value reads as an empty text.
QStringList CategoryValues(int kindRow, int category);
// The genres of the kind (every genre for no kind word) whose category column holds value,
// by id: "caption (kind)".
QList<Choice> Genres(int kindRow, int category, const QString& value);
// The sub-genres of a genre by their grouping label: "name (label)".
QList<Choice> SubGenres(qint64 genreId);

// The genre explanation for a throughline, and the Domain of the genre when the genre
// was found with a guiding question for that throughline. Without a row the template
// keeps its placeholders.
struct Explanation {
  QString text;
  std::optional<qint64> domain;
};
Explanation GenreExplanation(qint64 genreId, int throughlineButton);
// The sub-genre text that follows the genre explanation; empty after a failed query, the
// template with its placeholders when the sub-genre is missing.
QString SubGenreExplanation(qint64 subGenreId);

// The two templates, as the lookups start from them.
const QString& GenreTemplate();
const QString& SubGenreTemplate();
}  // namespace GenreCatalogue

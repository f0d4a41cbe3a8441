#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class Db;

// The genres of a story (table StorySGGenres) and its genre notes (Narvex.GenreNotes).
// Reads report a failure with "Error: ", changes with "DB Error: ".
namespace GenreStore {

// The six picker positions that produced a stored genre, in the order kind, category
// button, category value, throughline button, genre, sub-genre.
using Pattern = std::array<int, 6>;
// The positions as decimal numbers joined by "-".
QString ConstructIdxPattern(const Pattern& positions);
// The positions of a stored text; nothing unless it is exactly six decimal numbers.
std::optional<Pattern> ParsePattern(const QString& text);

// One stored genre as the list shows it. Texts whose catalogue row is gone read empty.
struct ListedGenre {
  qint64 id = 0;
  QString genre;     // the genre's caption
  QString tlshort;   // the throughline's short name
  QString domain;    // the Domain's caption
  QString question;  // the guiding question of the genre for the throughline
  QString pattern;
  bool mainGenre = false;
  qint64 genreId = 0;
  QVariant subGenreId;  // null without a sub-genre
};
// Every stored genre of the story, in the order they were stored; what was read before a
// failure.
QList<ListedGenre> DBLoadGenres(qint64 storyId);

// A genre as the pickers hold it.
struct GenreChoice {
  qint64 storyId = 0;
  qint64 throughlineId = 0;
  qint64 genreId = 0;
  QVariant subGenreId;  // null: no sub-genre
  bool mainGenre = false;
  QString pattern;
};
// Stores the choice as a new row (rowId 0) or over the row rowId, in one transaction with
// the reset of the story's main-genre flag when the choice is the main genre. The Domain
// stored with it is the genre's own. False when nothing was written: after "DB Error: ", or
// after saying that the story no longer exists.
bool DBSaveGenre(const GenreChoice& choice, qint64 rowId = 0);
// Deletes one stored genre; false after "DB Error: ".
bool DBRemoveGenre(qint64 rowId);

}  // namespace GenreStore

#pragma once

#include <QString>

class Db;

// The author-identification text: the archetype that carries the story's crucial element
// (the Problem of the Main Character throughline), preferring the story's own assignment
// of traits to its characters over the catalogue's owner of the trait.
namespace AuthorIdentification {

// "Author identification as character: [No Data]".
const QString& noDataText();
// "Author identification as character: ".
const QString& prefix();
// The explanation with its tokens "[%CrucialElement%]", "[%MCCharakter%]" (twice) and
// "[%CharacterDescription%]".
const QString& explanation();

// The explanation filled for the archetype: every "[%MCCharakter%]" with its name, the
// first "[%CrucialElement%]" with the crucial element and the first
// "[%CharacterDescription%]" with its description. Values go in as typed and are never
// searched for tokens.
QString fill(const QString& crucialElement, const QString& character, const QString& description);

// The text for the crucial element in the project (its id keys NXCharacters). A failing
// statement shows "Error: " with the database's message: a failing trait lookup leaves
// the explanation as far as it was filled, a failing character lookup goes on with the
// next trait or character.
QString text(Db& db, qint64 projectId, const QString& crucialElement);

// The pattern for LIKE ? ESCAPE '\' that matches the text itself: "\", "%" and "_"
// escaped.
QString likeLiteral(const QString& text);

}  // namespace AuthorIdentification

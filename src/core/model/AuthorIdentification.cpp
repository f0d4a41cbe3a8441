/*
 * Builds the paragraph that describes the author through the archetype holding the story's crucial
 * element. text() drives the work: likeLiteral() escapes the element for a caption lookup,
 * holders() lists the project's characters that carry the trait found, and fill() puts the name
 * and description of the first archetype into the explanation. When no character of the project
 * carries the trait, the catalogue row that came with the trait supplies both values. Query
 * failures are reported along the way, and a text is returned all the same.
 */
#include "core/model/AuthorIdentification.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/pages/PageTemplate.h"

#include <optional>

namespace AuthorIdentification {

const QString& noDataText() {
  static const QString text = QStringLiteral("Author identification as character: [No Data]");
  return text;
}

const QString& prefix() {
  static const QString text = QStringLiteral("Author identification as character: ");
  return text;
}

const QString& explanation() {
  static const QString text = QStringLiteral(
      "The Crucial Element - this is the problem element in the Main Character Throughline - is "
      "\"[%CrucialElement%]\". It can be found in the [%MCCharakter%] character. Since the "
      "Author is represented by the Main Character, and the Main Character is represented by "
      "the character with the Crucial Element, the Author tells the story from the point of "
      "view of the [%MCCharakter%] character, who can be characterized as follows: "
      "[%CharacterDescription%]");
  return text;
}

QString fill(const QString& crucialElement, const QString& character, const QString& description) {
  PromptFiller filler(explanation());
  // The name token occurs twice in the explanation and so needs replaceEvery; the other two occur
  // once each.
  filler.replaceEvery(QStringLiteral("[%MCCharakter%]"), character)
      .replaceFirst(QStringLiteral("[%CrucialElement%]"), crucialElement)
      .replaceFirst(QStringLiteral("[%CharacterDescription%]"), description);
  return filler.result();
}

QString likeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    // The backslash needs escaping as well, since it is the pattern's own escape character:
    // "50%_a" becomes "50\%\_a".
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
      out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

namespace {

// With its wildcards escaped, the LIKE compares whole captions, and unlike = it ignores the case
// of ASCII letters. "Character" and "Description" must be named as in the rows of kArchetype,
// because text() fills from either.
const QString kTraitByCaption = QStringLiteral(
    "SELECT   \"CharacterTreats\".\"id\",\n"
    "\t  \"Characters\".\"Character\",\n"
    "         \"Characters\".\"Description\",\n"
    "         \"Characters\".\"CharacterQuad\",\n"
    "         \"CharacterDimension\".\"dimension\"\n"
    "FROM     \"Characters\" \n"
    "INNER JOIN \"CharacterTreats\"  ON \"Characters\".\"id\" = "
    "\"CharacterTreats\".\"Characters_id\" \n"
    "INNER JOIN \"CharacterDimension\"  ON \"CharacterDimension\".\"id\" = "
    "\"CharacterTreats\".\"CharacterDimension_id\" \n"
    "WHERE    ( \"CharacterTreats\".\"caption\" LIKE ? ESCAPE '\\' )");

const QString kStoryCharacters = QStringLiteral(
    "SELECT   \"NXCharacters\".\"Narvex_id\",\n"
    "         \"Characters\".\"Character\",\n"
    "         \"NXCharacters\".\"CharacterTraidIDs\",\n"
    "         \"Characters\".\"id\" AS \"Characters_id\"\n"
    "FROM     \"Characters\" \n"
    "INNER JOIN \"NXCharacters\"  ON \"Characters\".\"id\" = \"NXCharacters\".\"Characters_id\" \n"
    "WHERE    ( \"NXCharacters\".\"Narvex_id\" = ? ) AND ( \"NXCharacters\".\"CharacterTraidIDs\" "
    "LIKE ?  )");

const QString kArchetype = QStringLiteral(
    "SELECT   \"Characters\".*\n"
    "FROM     \"Characters\"\n"
    "WHERE    ( \"Characters\".\"id\" = ? )");

// The archetype slots of the project whose trait list holds the trait: the LIKE finds
// candidates, the split keeps only lists that name the id itself (not 16 for 6). Nothing
// when the statement fails.
std::optional<QList<qint64>> holders(Db& db, qint64 projectId, qint64 trait) {
  const QString id = QString::number(trait);
  Query q = db.query(kStoryCharacters, {projectId, QStringLiteral("%") + id + QStringLiteral("%")});
  QList<qint64> out;
  while (q.next()) {
    if (q.value(QStringLiteral("CharacterTraidIDs"))
            .toString()
            .split(QLatin1Char('-'))
            .contains(id))
      out << q.value(QStringLiteral("Characters_id")).toLongLong();
  }
  // A failing step ends the loop just as the last row does, so the failure is asked for
  // afterwards. Ids collected until then are dropped: a partial list would pass for the full
  // answer.
  if (q.failed()) {
    reportQueryError(q.error());
    return std::nullopt;
  }
  return out;
}

}  // namespace

QString text(Db& db, qint64 projectId, const QString& crucialElement) {
  if (crucialElement.isEmpty()) return noDataText();
  // The first archetype found fills the explanation; later ones cannot change it.
  QString working = explanation();
  bool filled = false;
  auto fillFrom = [&](const Query& row) {
    if (filled) return;
    working = fill(crucialElement, row.value(QStringLiteral("Character")).toString(),
                   row.value(QStringLiteral("Description")).toString());
    filled = true;
  };

  Query traits = db.query(kTraitByCaption, {likeLiteral(crucialElement)});
  bool any = false;
  // One caption can match several trait rows; later ones are read only while nothing has been
  // filled.
  while (!filled && traits.next()) {
    any = true;
    const std::optional<QList<qint64>> owners =
        holders(db, projectId, traits.value(QStringLiteral("id")).toLongLong());
    // A failed lookup does not show that the trait is unassigned, so the catalogue row is not used
    // for it.
    if (!owners) continue;
    if (owners->isEmpty()) {
      fillFrom(traits);
      continue;
    }
    // The remaining owners are still queried once one has filled the text: fillFrom ignores their
    // rows, but their failures are reported.
    for (const qint64 slot : *owners) {
      Query archetype = db.query(kArchetype, {slot});
      bool found = false;
      while (archetype.next()) {
        found = true;
        fillFrom(archetype);
      }
      if (archetype.failed()) {
        reportQueryError(archetype.error());
        continue;
      }
      if (!found) fillFrom(traits);
    }
  }
  if (traits.failed()) {
    reportQueryError(traits.error());
    return prefix() + working;
  }
  // This tells an unknown caption from a known one whose lookups all failed: the first gives the
  // no-data text, the second the explanation with its tokens still in place.
  if (!any) return noDataText();
  return prefix() + working;
}

}  // namespace AuthorIdentification

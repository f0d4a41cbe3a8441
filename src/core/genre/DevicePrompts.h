#pragma once

#include <QList>
#include <QString>

#include <optional>

class StoryPremise;

// The three prompts of the narrative-device panel, built without widgets. Project values
// go into the HTML escaped and are never searched again for placeholders.
namespace DevicePrompts {

inline const QString kCaptionDFP = QStringLiteral("Develop the Double Factor Problem");
inline const QString kCaptionSAM = QStringLiteral("SAM's question to the Author");
inline const QString kCaptionAuthor = QStringLiteral("How the author tells the story");

// One of the story's Overall Story genres with its catalogue texts.
struct GenreTexts {
  QString caption;
  QString need;
  QString valneg;
  QString valpos;
  QString subgenre;
  QString explanation;
  QString example;
};

// The story's Overall Story genres, the main genre first; nothing (after "Error: ")
// when the query fails.
std::optional<QList<GenreTexts>> OverallStoryGenres(qint64 storyId);

// The filled double-factor-problem prompt for exactly two genres (main, supporting);
// an empty outcome or judgement reads "No data!".
QString DFPPrompt(const GenreTexts& main, const GenreTexts& supporting, const QString& outcome,
                  const QString& judgement);

// The SAM values as the panel shows them.
struct SamInputs {
  int sexIndex = 0;  // 0 Male, 1 Female, 2 Indifferent
  QString sex;       // the row text of the sex menu
  QString kind;      // the row text of the kind menu
  QString age;       // the typed age
  QString ageUnit;   // the row text of the unit menu
  int waterIndex = 0;
  QString water;  // caption of the chosen water choice
  int likeIndex = 0;
  QString like;  // the optional addition to the likeness
  QString dfp;   // the double factor problem text
};
QString SAMPrompt(const SamInputs& in);

// The author prompt for the caption of the chosen author role and the premise answers.
QString AuthorPrompt(const QString& roleCaption, const StoryPremise& premise);

}  // namespace DevicePrompts

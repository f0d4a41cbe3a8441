#pragma once

#include <QString>
#include <QStringList>

// What the answer buttons and the story-data fields do with the model of the open
// project. Every call reads Globals::nx anew: the model is replaced whenever another
// project is chosen.
namespace ModelBinding {
// The formulations of a question's answers (table NXAnswer) in the order of their id.
// A failed query reports "Error: " and returns the rows read before the failure.
QStringList loadFormulations(qint64 questionId);

// Stores the pressed segment (0-based) as the answer segment + 1 of Main Character
// question index + 1 or of Overall Story question index + 5.
void storeMainCharacterAnswer(int index, int segment);
void storeStoryAnswer(int index, int segment);

// Puts a field's text into the model array that arrayName names ("StoryData", letter
// case ignored) at element arrayIndex. Any other name or an element outside the array
// shows "Ooops - I don't know this!" and stores nothing; the result is then false.
bool storeText(const QString& arrayName, int arrayIndex, const QString& text);
}  // namespace ModelBinding

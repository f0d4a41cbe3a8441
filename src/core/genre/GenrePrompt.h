#pragma once

#include <QString>

// The prompt that asks an AI assistant to choose two genres for the Overall Story: one
// external and one internal from a fixed list, their values ordered by the story's
// Judgement, and which of the two leads.
namespace GenrePrompt {
inline const QString kCaption = QStringLiteral("Detecting the genres of the Overall Story");

// The prompt for the caption of the chosen Story Judgement; empty when it is unanswered.
QString Content(const QString& judgement);
// The whole page: the prompt in the page template under its caption.
QString Page(const QString& judgement);
}  // namespace GenrePrompt

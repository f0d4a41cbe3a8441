#pragma once

#include <QString>

// The fixed prompt pages of the narrative-space panel and the point-of-view prompt.
namespace SpacePrompts {

inline const QString kCaptionAlternateWorld = QStringLiteral("The Alternate World");
inline const QString kCaptionIncitingIncident = QStringLiteral("The Inciting Incident");
inline const QString kCaptionModes = QStringLiteral("Modes of Expression for the Throughlines");
inline const QString kCaptionPOV = QStringLiteral("Point Of View");

// The contents of the three fixed pages; each ends with a line feed.
const QString& AlternateWorld();
const QString& IncitingIncident();
const QString& ModesOfExpression();

// The point-of-view prompt template with its one placeholder "@Author".
const QString& POVTemplate();
// The template filled with the author text, escaped.
QString POVPrompt(const QString& authorText);

}  // namespace SpacePrompts

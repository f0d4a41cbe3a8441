#pragma once

#include <QString>

// The texts that the narrative text areas start with and show for an empty column:
// headings on lines of their own (carriage returns), an empty line between two.
namespace StandardTexts {
QString AlternateWorld();  // taAlternateWorld
QString Antagonism();      // taAntagonism
}  // namespace StandardTexts

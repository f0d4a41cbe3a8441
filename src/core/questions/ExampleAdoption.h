#pragma once

#include <QString>

// Adopting an example story's complete narvex into the open, saved project: its eight
// dynamics answers and four throughline patterns into the project's row of Narvex, its
// four signpost patterns into the project's StoryDevelopment rows.
namespace ExampleAdoption {

enum class Outcome {
  NotSaved,   // no saved project is open: only the "save first" message showed
  Cancelled,  // the user cancelled the confirmation: nothing written
  Copied,     // everything written; the success message showed
  Failed,     // nothing written; a message told why
};

// Copies the example with this NXAnalyses id into the project Globals::nx->id, all in one
// transaction: either every row is written or none. True when it ran to its end. An id
// that matches no example shows an "Ooops - " message; database failures show "Error: " /
// "DB Error: " with the database's message.
bool UseNarvex(qint64 exampleId);

// The press of "Use complete narvex!" for the example (id, caption): the save check, the
// confirmation, the copy and its success message. The caller reloads the project into the
// window unless the outcome is NotSaved or Cancelled.
Outcome copyNarvex(qint64 exampleId, const QString& caption);

}  // namespace ExampleAdoption

#pragma once

#include <QString>

#include <array>
#include <functional>

class Db;

// The eight archetypal characters of a project as the report describes them.
namespace ReportCharacters {
struct Character {
  // The archetype and its dynamic pair: "Protagonist (Dynamic Pair: Antagonist)".
  QString header;
  QString name;
  int pronoun = -1;  // 0 "He / Him" to 3 "They"; -1 none
  int team = -1;     // 0 "Protagonist", 1 "Antagonist", 2 "Other"; -1 none
  // Motivation, Purpose, Evaluation, Methodology.
  std::array<QString, 4> notes;
  // The trait captions, two per dimension in the order above.
  std::array<QString, 8> traits;
};

// Calls each with every character of the project in archetype order (slot 0 Protagonist
// to 7 Sceptic), one at a time as soon as it is read, so that a project's long notes are
// never all held at once: the stored character of a saved project (projectId 1 or more), the
// archetype's default traits where none is stored or a stored trait is unknown. A failing statement
// shows "Error: " with the database's message; what was read before stays.
void read(Db& db, qint64 projectId, const std::function<void(const Character&)>& each);

// The pronoun and team captions; empty outside their lists.
QString pronounCaption(int pronoun);
QString teamCaption(int team);
// The caption of dimension 0 to 3: "Motivation (Need)", "Purpose (Want)",
// "Evaluation (Think)", "Methodology (How)".
QString dimensionCaption(int dimension);
}  // namespace ReportCharacters

#pragma once

#include <QString>

#include <optional>

// The checks beside the level handling of the Throughlines page: the warning when the
// Main Character throughline's Domain does not fit the Main Character's approach, and
// the signposts (the Concern captions of a throughline's Domain) that the Encoding page
// reads. The window calls these; they read the window through the NarvexView.
namespace ThroughlineChecks {

// The warning of the approach check.
struct Warning {
  QString message;
  QString explanation;
};

// The warning for the approach answer (-1 none, 0 "Externally (Do'er)", 1 "Internally
// (Be'er)") and the 0-based Domain index (0 Situation, 1 Activity, 2 Manipulation,
// 3 Fixed Attitude); nothing when the two fit or the approach is not answered.
std::optional<Warning> mcDomainWarning(int approach, int domainIndex);

// Warns (Globals::MsgBox) when the Domain does not fit the approach the answer button
// sbtnMainCharacter(2) shows. Changes nothing.
void CheckMCDomain(int domainIndex);

// Stores the captions the Concern level shows, in segment order, as the signposts of
// throughline t (0 to 3) in Globals::nx. A new list each time.
void SDSaveSignpostsTL(int throughline);

// Stores the signposts of every throughline with a chosen Concern: the four concerns under
// its Domain, read from the catalogue. The window is not touched; a failing read shows
// "Error: " with the database's message.
void SDGetSignpostsJourneys();

}  // namespace ThroughlineChecks

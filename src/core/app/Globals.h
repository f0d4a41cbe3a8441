#pragma once

#include <QString>

#include <memory>

class Db;
class MyFunctions;
class Narvex;
class AppStatistic;

// The application-wide objects, filled by the opening sequence in the order mf, nx,
// db (with dbversion), nxStatistic. nx is replaced whenever a project is opened or
// closed: read Globals::nx anew each time, never keep a pointer.
// nx is held by a shared_ptr only so that this module needs not know the model (the
// model builds on it); the model is never shared.
namespace Globals {
extern std::unique_ptr<Db> db;
extern std::unique_ptr<MyFunctions> mf;
extern std::shared_ptr<Narvex> nx;
extern QString dbversion;
extern std::unique_ptr<AppStatistic> nxStatistic;

// The database while it is open; null when it is not.
Db* openDb();

// A message with an explanation, caution icon and one "OK" button.
void MsgBox(const QString& message, const QString& explanation);

// Drops every object (tests and the end of the process).
void reset();
}  // namespace Globals

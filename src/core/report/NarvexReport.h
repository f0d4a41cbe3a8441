#pragma once

#include <QList>
#include <QString>

#include <utility>

class Db;
class Narvex;

// The narvex report of a project, built anew from the model and the catalogue on each
// call. The full report ("Details") describes the story data, the static story points
// of the dynamics questions and of the Overall Story throughline, the progressive story
// points, the characters and the scene instructions; the compact report ("Overview") is
// a two-by-two table of the four throughlines. A writer's texts are escaped, a line that
// reads right to left set apart from its label, and a one-line value (the title, a name)
// longer than ReportTexts::kOneLineShown is shown as its start; catalogue texts go in as
// the HTML they are. A failing statement shows "Error: " with the
// database's message and the report is built with every section it can build. A read that
// another program's lock stops ends the reading at once: the report then says in words that it
// could not be read now (lockedContent()), and tells the caller so.
namespace NarvexReport {
// The full report as a page (the page template, caption "Your Narvex"), from
// Globals::db; without an open database only the page's frame.
QString full(const Narvex& nx);
QString full(const Narvex& nx, Db& db);

// The full report in parts: its page without the writer's long texts, and those texts with
// the places they go in it. Reading the database and the model is done in making the parts;
// putting the texts in (page(), which escapes them as the report shows them) uses nothing
// but the parts, on any thread. page() is the page full() gives.
struct Parts {
  QString html;
  // Where in html each text goes, in order, and the text as the writer typed it.
  QList<std::pair<qsizetype, QString>> texts;
  // Another program's lock stopped a read: html is the page that says so, without texts.
  bool locked = false;
  QString page() const;
};
Parts fullParts(const Narvex& nx);
Parts fullParts(const Narvex& nx, Db& db);
// The full report's content alone, without the page around it.
QString fullContent(const Narvex& nx, Db& db);

// The compact report, a page of its own, from Globals::db; without an open database
// every value reads "No data!". locked, when given, tells whether a lock stopped a read (the
// page then says so in place of the report).
QString compact(const Narvex& nx, bool* locked = nullptr);
QString compact(const Narvex& nx, Db& db, bool* locked = nullptr);

// What the report says in place of its content when a lock stopped a read.
QString lockedContent();

// The caption of the full report's page: "Your Narvex".
QString caption();
}  // namespace NarvexReport

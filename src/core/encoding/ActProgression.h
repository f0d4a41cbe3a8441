#pragma once

#include <QList>
#include <QString>

class Db;

// The act-progression page: what the catalogue says about a throughline's signpost order,
// with up to three example stories that use the same order for the throughline.
namespace ActProgression {
struct Pattern {
  QString name;
  QString variation;
  QString explanation;
};
struct Example {
  QString title;
  QString content;
};
struct Lookup {
  QList<Pattern> patterns;     // the catalogue rows of the order, in the order returned
  QString throughlineCaption;  // the throughline's caption from the example rows
  QList<Example> examples;     // at most three, chosen at random
};

// Runs the two catalogue lookups for the order and the throughline (1 to 4; 0 finds no
// example). A failed lookup shows "Error: " and keeps the rows read before it.
Lookup lookup(Db& db, const QString& order, int throughline);

// The page. The catalogue's texts go in as they are (they are HTML); an order that the
// catalogue does not list gets a sentence that says so, never the raw placeholders.
QString page(const QString& order, const Lookup& found);
}  // namespace ActProgression

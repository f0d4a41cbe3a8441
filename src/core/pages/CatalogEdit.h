#pragma once

#include "core/app/OpResult.h"
#include "core/pages/HelpRequest.h"

#include <QString>
#include <QVariant>

class Db;

// The database side of the caption-and-text editor: which catalogue row a help request
// names, loading its caption and text, and writing them back. Every written row is noted
// in EditedTexts (when the file has that table), in the same transaction as the text, so
// that an upgrade keeps the user's texts and takes every other text from the new release.
namespace CatalogEdit {
// Where a request's entry lives and how it is found and written. Empty statements for a
// kind the editor does not know ("MOE" among them) or an "Item" without a listed table.
struct Target {
  QString table;       // the listed spelling of the catalogue table
  QString lookup;      // binds the request's "FieldVal"
  QString textColumn;  // the column shown as text
  QString update;      // binds the values write() gives: text and caption for an "Item",
                       // else caption, text and the row's id
  QString rowFilter;   // the WHERE part of update, naming the rows it writes
  QVariant key;        // the value bound to lookup
  bool captionEditable = true;

  bool known() const { return !update.isEmpty(); }
};
Target targetFor(const HelpRequest& request);

struct Entry {
  bool found = false;
  qint64 id = 0;
  QString caption;
  QString text;
};
// The entry the help panel shows for the request (the first row in key order); sets the
// request's "id" when a row is found. A failed query gives the message of the failure.
OpResult load(Db& db, HelpRequest& request, Entry& entry);

// Writes caption and text into the request's row ("Item": every row of its table with
// that caption, the caption itself unchanged) and notes the rows as edited. Nothing is
// written when any statement fails. Needs the "id" that load set, except for "Item".
OpResult write(Db& db, const HelpRequest& request, const QString& caption, const QString& text);
}  // namespace CatalogEdit

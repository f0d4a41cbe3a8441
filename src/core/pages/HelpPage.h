#pragma once

#include "core/pages/HelpRequest.h"

#include <QString>

// Turns a help request into a help page from the catalogue tables of Globals::db.
namespace HelpPage {
// The messages of requests the panel and the editor cannot serve.
QString NeedTableMessage();  // "I need information about the table that shall be used!"
QString NeedFieldMessage();  // "... about the field in the table ..."
QString CantFindMessage();   // "Ooops - I can't find this!"

// How an entry of a request kind is found: the statement, which binds "FieldVal", and
// the column of its text. One for the panel and the editor, rows in key order, so that
// the editor loads the row whose page the panel shows. Defined for "Item" and "MOE"
// (table: the allow-listed name; empty gives nothing), "Knowledge", "Question" and
// "Throughline"; empty for any other kind.
struct Lookup {
  QString statement;
  QString textColumn;
};
Lookup LookupFor(const HelpRequest& request, const QString& table = QString());

// Builds the page of the request into page. False when the request is refused (after
// its message); the panel then keeps the page it shows. A database error is reported
// ("Error: ") and the page is built as far as it got.
bool Build(const HelpRequest& request, QString& page);

// Sets "Synonyms" and "Dynamic Pair" apart as italic sub-headings.
QString MarkSubHeadings(const QString& text);
// The note of the last Dictionary row with the key; empty when there is none.
QString GetThemeAddition(const QString& key);
// Adds the Dictionary sections that the include markers of content name, on top
// ("%Top%" before the key) or at the bottom. One level: included texts are not expanded.
QString ExpandIncludes(const QString& content);
}  // namespace HelpPage

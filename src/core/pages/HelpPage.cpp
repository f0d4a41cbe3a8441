/*
 * Builds the HTML help page for a request by reading catalogue rows and pouring them into the page
 * template. Build checks the request, has LookupFor choose the statement and text column, then
 * runs the rows through forEachRow, the one path here to Globals::db. Each row's text is dressed
 * according to the request's kind, widened by ExpandIncludes and put in place of the template's
 * placeholders. Refusals show a message and leave the caller's page untouched; read errors are
 * reported inside forEachRow.
 */
#include "core/pages/HelpPage.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/pages/CatalogNames.h"
#include "core/pages/PageTemplate.h"

#include <QRegularExpression>

#include <functional>

namespace {
const QString kDictionaryByKey = QStringLiteral("SELECT * FROM Dictionary WHERE fld=? ORDER BY id");

// One row of a read of the catalogue.
struct Row {
  // A reference into the result held by forEachRow, so a Row must not outlive the callback it is
  // passed to.
  const CatalogueRows& rows;
  qsizetype index;
  QVariant value(const QString& column) const { return rows.value(index, column); }
};

// Reads the catalogue through Globals::db (kept in memory once read: the help follows every
// press, and another program's lock does not stop it then) and hands every row to onRow. A
// failure is reported as "Error: "; false then.
bool forEachRow(const QString& sql, const QVariant& value,
                const std::function<void(const Row&)>& onRow) {
  if (!Globals::db) {
    reportQueryError(QStringLiteral("the database is not open"));
    return false;
  }
  const CatalogueRows read = Globals::db->catalogue(sql, {value});
  if (!read.ok) {
    reportQueryError(read.error);
    return false;
  }
  // No rows is still success, so a caller that must tell "nothing found" from "found" keeps a flag
  // of its own, as Build does with placed.
  for (qsizetype i = 0; i < read.rows.size(); ++i) onRow(Row{read, i});
  return true;
}

// A heading is plain text, whatever was typed into it: the catalogue's texts are HTML by
// design, their headings never.
QString heading(const Row& row, const QString& column) {
  return row.value(column).toString().toHtmlEscaped();
}

QString section(const Row& row) {
  // Only the caption is escaped; the note goes in as the HTML it is.
  return QStringLiteral("<h3>") + heading(row, QStringLiteral("caption")) +
         QStringLiteral("</h3>") + row.value(QStringLiteral("note")).toString();
}
}  // namespace

QString HelpPage::NeedTableMessage() {
  return QStringLiteral("I need information about the table that shall be used!");
}
QString HelpPage::NeedFieldMessage() {
  return QStringLiteral("I need information about the field in the table that shall be used!");
}
QString HelpPage::CantFindMessage() { return QStringLiteral("Ooops - I can't find this!"); }

QString HelpPage::MarkSubHeadings(const QString& text) {
  // Whole words in this exact letter case: "Synonyms: calm" becomes "<p><i>Synonyms</i>: calm",
  // while "synonyms" stays as it is.
  static const QRegularExpression synonyms(QStringLiteral("\\bSynonyms\\b"));
  static const QRegularExpression dynamicPair(QStringLiteral("\\bDynamic Pair\\b"));
  QString result = text;
  result.replace(synonyms, QStringLiteral("<p><i>Synonyms</i>"));
  result.replace(dynamicPair, QStringLiteral("<br><br><i>Dynamic Pair</i>"));
  return result;
}

QString HelpPage::GetThemeAddition(const QString& key) {
  QString note;
  forEachRow(kDictionaryByKey, key,
             [&note](const Row& row) { note = row.value(QStringLiteral("note")).toString(); });
  return note;
}

QString HelpPage::ExpandIncludes(const QString& content) {
  static const QString marker = QStringLiteral("<!-- INCLUDE ");
  static const QString top = QStringLiteral("%Top%");
  const QStringList pieces = content.split(marker);
  // The markers stay in the result: they are HTML comments and do not show. With content "A<!--
  // INCLUDE %Top%x --><!-- INCLUDE y -->" the result is x's sections, the content unchanged, then
  // y's sections.
  QString result = content;
  // Piece 0 is the text before the first marker and names no key.
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    const QString& piece = pieces[i];
    const qsizetype end = piece.indexOf(QStringLiteral(" -->"));
    // A marker without its " -->" takes the whole rest of the piece as its key.
    QString key = end < 0 ? piece : piece.left(end);
    if (key.isEmpty()) continue;
    const bool onTop = key.startsWith(top, Qt::CaseInsensitive);
    // Drops the leading "%Top%" and whatever follows a second one: "%Top%abc%Top%" gives "abc". As
    // each top section is prepended, a later one lands above those before it.
    if (onTop) key = key.mid(top.size()).section(top, 0, 0, QString::SectionCaseInsensitiveSeps);
    forEachRow(kDictionaryByKey, key, [&result, onTop](const Row& row) {
      if (onTop)
        result.prepend(section(row));
      else
        result.append(section(row));
    });
  }
  return result;
}

HelpPage::Lookup HelpPage::LookupFor(const HelpRequest& request, const QString& table) {
  const QString note = QStringLiteral("note");
  if (request.isKind(QStringLiteral("Item")) || request.isKind(QStringLiteral("MOE"))) {
    // The empty lookup makes Build refuse, so no statement is ever formed without a table name.
    if (table.isEmpty()) return {};
    // A table name cannot be bound as a parameter, so it is written into the statement; the caller
    // must pass an allow-listed name. The caption is still bound.
    return {QStringLiteral("SELECT * FROM %1 WHERE caption=? ORDER BY rowid").arg(table),
            QStringLiteral("dictionary")};
  }
  if (request.isKind(QStringLiteral("Knowledge"))) return {kDictionaryByKey, note};
  if (request.isKind(QStringLiteral("Question")))
    return {QStringLiteral("SELECT * FROM Question WHERE fld=? ORDER BY id"), note};
  if (request.isKind(QStringLiteral("Throughline")))
    return {QStringLiteral("SELECT * FROM Throughline WHERE caption=? ORDER BY id"), note};
  return {};
}

bool HelpPage::Build(const HelpRequest& request, QString& page) {
  QString prepared = PageTemplate::ReplaceFirst(PageTemplate::pageTemplate(),
                                                QStringLiteral("@css"), PageTemplate::styleSheet());
  QString table;
  const bool item = request.isKind(QStringLiteral("Item"));
  const bool moe = request.isKind(QStringLiteral("MOE"));
  if (item || moe) {
    // Only tables of the catalogue list reach the statement text.
    table = CatalogNames::helpTable(request.text(QStringLiteral("Table")));
    if (table.isEmpty()) {
      Dialogs::plain(NeedTableMessage());
      return false;
    }
  }
  const Lookup lookup = LookupFor(request, table);
  if (lookup.statement.isEmpty()) {
    Dialogs::plain(CantFindMessage());
    return false;
  }
  QString textColumn = lookup.textColumn;
  // "Fld" may be missing, and the text then comes from "dictionary"; present but empty, it is
  // refused. For "Item" its value changes nothing further, while "MOE" uses it to choose the
  // column.
  if ((item || moe) && request.contains(QStringLiteral("Fld"))) {
    const QString fld = request.text(QStringLiteral("Fld"));
    if (fld.isEmpty()) {
      Dialogs::plain(NeedFieldMessage());
      return false;
    }
    if (moe) {
      textColumn = CatalogNames::textColumn(fld);
      if (textColumn.isEmpty()) {
        Dialogs::plain(NeedTableMessage());
        return false;
      }
    }
  }

  bool placed = false;
  // The result is not checked: after a failed read placed stays false, and the empty page below is
  // built.
  forEachRow(lookup.statement, request.text(QStringLiteral("FieldVal")), [&](const Row& row) {
    const QString caption = heading(row, QStringLiteral("caption"));
    const QString text = row.value(textColumn).toString();
    QString content;
    if (item) {
      content = QStringLiteral("<p>") + MarkSubHeadings(text) + QStringLiteral("</p>");
      if (table == QLatin1String("StoryConcern"))
        content += GetThemeAddition(QStringLiteral("ThemeConcernAdditional"));
      else if (table == QLatin1String("StoryIssue"))
        content += GetThemeAddition(QStringLiteral("ThemeIssueAdditional"));
      else if (table == QLatin1String("StoryProblem"))
        content += GetThemeAddition(QStringLiteral("ThemeProblemAdditional"));
    } else if (moe) {
      // The caption is the page's heading already.
      content = text;
    } else if (request.isKind(QStringLiteral("Question"))) {
      content = QStringLiteral("<h3>") + heading(row, QStringLiteral("content")) +
                QStringLiteral("</h3>") + text;
    } else {
      content = text;
    }
    // Runs after the theme additions are joined on, so include markers inside those are expanded
    // too.
    content = ExpandIncludes(content);
    prepared = PageTemplate::ReplaceFirst(prepared, QStringLiteral("@content"), content);
    prepared = PageTemplate::ReplaceFirst(prepared, QStringLiteral("@caption"), caption);
    placed = true;
  });
  if (!placed) {
    // Nothing found: the page keeps its style sheet, with an empty heading and no text.
    prepared = PageTemplate::ReplaceFirst(prepared, QStringLiteral("@content"), QString());
    prepared = PageTemplate::ReplaceFirst(prepared, QStringLiteral("@caption"), QString());
  }
  // Assigned only here, once no refusal can follow.
  page = prepared;
  return true;
}

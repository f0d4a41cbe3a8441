/*
 * Answers the genre pickers by building SELECTs over the genre tables and turns the rows into
 * lists or into filled plain-text templates. The queries all run through eachRow, which reports a
 * failure itself, so the list lookups ignore its result and simply return the rows collected so
 * far. Column names are joined into the SQL from a fixed table, while values from the caller are
 * bound. The module keeps no state between calls apart from the two templates, and it reads the
 * database through Globals::db.
 */
#include "core/genre/GenreCatalogue.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/pages/PageTemplate.h"

#include <functional>

namespace {
// The limit of 4 is the length of the caption and column arrays, so it has to change with them.
// Index 3 stays 3, while -1 and 4 both become 0, which keeps the array access below in range.
int categoryIndex(int category) { return category >= 0 && category < 4 ? category : 0; }

// Runs a query and hands each row to read; a failure (also a missing database) is reported
// once with "Error: ", after the rows read before it; false then.
bool eachRow(const QString& sql, const QVariantList& values,
             const std::function<void(const Query&)>& read) {
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return false;
  }
  // The loop ends both when the rows run out and when a step fails, so the error state is tested
  // again after it. If the third row fails, read has already run twice and the caller keeps those
  // two rows.
  Query q = Globals::db->query(sql, values);
  while (q.isValid() && !q.hasError() && q.next()) read(q);
  if (q.isValid() && !q.hasError()) return true;
  reportQueryError(q.error());
  return false;
}

// A NULL column gives an empty string, because an empty QVariant converts to one.
QString text(const Query& q, const char* column) {
  return q.value(QString::fromLatin1(column)).toString();
}
}  // namespace

// The word is compared with the category column of SGGenre, so it has to match the stored
// spelling. Row 0 or an unknown row gives an empty text, which the lookups take as a sign to leave
// out the kind condition.
QString GenreCatalogue::KindWord(int kindRow) {
  if (kindRow == 1) return QStringLiteral("External");
  if (kindRow == 2) return QStringLiteral("Internal");
  return {};
}

QString GenreCatalogue::CategoryCaption(int category) {
  return QString::fromLatin1(kCategoryCaptions[std::size_t(categoryIndex(category))]);
}

QString GenreCatalogue::CategoryColumn(int category) {
  return QString::fromLatin1(kCategoryColumns[std::size_t(categoryIndex(category))]);
}

QString GenreCatalogue::CategoryPlaceholder(int category) {
  return QStringLiteral("-- Please select ") + CategoryCaption(category) + QStringLiteral(" --");
}

QStringList GenreCatalogue::CategoryValues(int kindRow, int category) {
  // The column comes from the fixed list, the kind word is bound.
  const QString column = CategoryColumn(category);
  const QString kind = KindWord(kindRow);
  QString sql = QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM SGGenre ");
  QVariantList values;
  if (!kind.isEmpty()) {
    sql += QStringLiteral("WHERE (SGGenre.category = ?) ");
    values << kind;
  }
  // SQL cannot bind a column name as a parameter, hence the joined text. Kind row 2 and category 1
  // give "SELECT DISTINCT need FROM SGGenre WHERE (SGGenre.category = ?) ORDER BY need" with
  // "Internal" bound.
  sql += QStringLiteral("ORDER BY ") + column;
  QStringList rows;
  eachRow(sql, values, [&rows](const Query& q) { rows << q.value(0).toString(); });
  return rows;
}

QList<GenreCatalogue::Choice> GenreCatalogue::Genres(int kindRow, int category,
                                                     const QString& value) {
  // The kind chosen one step earlier holds here too: an external value shared with an
  // internal genre lists only the external one.
  QString sql = QStringLiteral("SELECT * FROM SGGenre WHERE ") + CategoryColumn(category) +
                QStringLiteral("=? ");
  // The bound values follow the order of the question marks: the category value first, the kind
  // word second.
  QVariantList values{value};
  const QString kind = KindWord(kindRow);
  if (!kind.isEmpty()) {
    sql += QStringLiteral("AND category=? ");
    values << kind;
  }
  // A genre's position in this list is part of the pattern stored with a choice, so another sort
  // order would make stored patterns point at other genres.
  sql += QStringLiteral("ORDER BY id");
  QList<Choice> rows;
  eachRow(sql, values, [&rows](const Query& q) {
    rows.append(
        {q.value(QStringLiteral("id")).toLongLong(),
         text(q, "caption") + QStringLiteral(" (") + text(q, "category") + QLatin1Char(')')});
  });
  return rows;
}

QList<GenreCatalogue::Choice> GenreCatalogue::SubGenres(qint64 genreId) {
  // The id keeps the order of sub-genres with the same label fixed: stored choices count
  // rows of this list.
  QList<Choice> rows;
  eachRow(QStringLiteral("SELECT * FROM SGGenreSub WHERE ContentGenre_id=? ORDER BY category, id"),
          {genreId}, [&rows](const Query& q) {
            rows.append({q.value(QStringLiteral("id")).toLongLong(),
                         text(q, "subgenre") + QStringLiteral(" (") + text(q, "category") +
                             QLatin1Char(')')});
          });
  return rows;
}

const QString& GenreCatalogue::GenreTemplate() {
  // The quoted @TL has to stand before @TLQuestion. Both names begin with the same letters and @TL
  // is replaced at its first match, so the other order would damage the longer placeholder.
  static const QString t =
      QStringLiteral("FITTING THE GENRE TO YOUR NARVEX:\n") + QString(44, QLatin1Char('-')) +
      QStringLiteral(
          "\n\n@GenreFit\n\n"
          "For the selected Throughline '@TL', you can guide yourself by "
          "asking the following question: @TLQuestion\n\n\n"
          "CONTROLLING IDEA: \n") +
      QString(21, QLatin1Char('-')) +
      QStringLiteral(
          "\n\n@SGControllingIdea\n\n"
          "Value: @Value\nNeed: @Need\nEmotion: @Emotion\nEvent: @Event\n\n\n"
          "CONVENTIONS:\n") +
      QString(16, QLatin1Char('-')) +
      QStringLiteral("\n\n@SGConventions\n\n\nOBLIGATORY MOMENTS:\n") +
      QString(25, QLatin1Char('-')) + QStringLiteral("\n\n@SGObligatoryMoments\n\n\n");
  return t;
}

const QString& GenreCatalogue::SubGenreTemplate() {
  static const QString t = QStringLiteral("SUBGENRE:\n") + QString(12, QLatin1Char('-')) +
                           QStringLiteral("\n\n@GenreSub. @Explanation\n\nExamples: @Examples");
  return t;
}

GenreCatalogue::Explanation GenreCatalogue::GenreExplanation(qint64 genreId,
                                                             int throughlineButton) {
  // The button is an index into two arrays, not a throughline id: button 0 is "OS" with id 2,
  // button 1 is "MC" with id 1. A number outside 0 to 3 falls back to button 0.
  const std::size_t tl =
      std::size_t(throughlineButton >= 0 && throughlineButton < 4 ? throughlineButton : 0);
  Explanation result;
  PromptFiller f(GenreTemplate());
  // The inner join gives a row only when the genre has a question for this throughline. Without
  // one the callback never runs, so the domain stays unset and the template text is returned
  // unfilled.
  eachRow(
      QStringLiteral(
          "SELECT   \"SGGenre\".*, \"SGGenreTLQuestion\".\"tlquestion\"  FROM \"SGGenre\" INNER "
          "JOIN \"SGGenreTLQuestion\"  ON \"SGGenre\".\"id\" = "
          "\"SGGenreTLQuestion\".\"SGGenre_id\" "
          "WHERE    ( \"SGGenre\".\"id\" =?  ) AND ( \"SGGenreTLQuestion\".\"Throughline_id\" = ? "
          ")"),
      {genreId, kThroughlineIds[tl]}, [&](const Query& q) {
        // This is set again for each row, which does no harm: the rows share one genre and differ
        // only in their question.
        result.domain = q.value(QStringLiteral("StoryProblemClass_id")).toLongLong();
        // A placeholder once replaced is gone: the first row's texts stand.
        f.replaceFirst(QStringLiteral("@GenreFit"), text(q, "domainreason"))
            .replaceFirst(QStringLiteral("@TL"), QString::fromLatin1(kThroughlineCaptions[tl]))
            .replaceFirst(QStringLiteral("@TLQuestion"), text(q, "tlquestion"))
            .replaceFirst(QStringLiteral("@SGControllingIdea"), text(q, "controllingidea"))
            .replaceFirst(QStringLiteral("@Value"), text(q, "valueshift"))
            .replaceFirst(QStringLiteral("@Need"), text(q, "need"))
            .replaceFirst(QStringLiteral("@Emotion"), text(q, "emotion"))
            .replaceFirst(QStringLiteral("@Event"), text(q, "event"))
            .replaceFirst(QStringLiteral("@SGConventions"), text(q, "conventions"))
            .replaceFirst(QStringLiteral("@SGObligatoryMoments"), text(q, "obligatorymoments"));
      });
  result.text = f.result();
  return result;
}

QString GenreCatalogue::SubGenreExplanation(qint64 subGenreId) {
  PromptFiller f(SubGenreTemplate());
  const bool read =
      eachRow(QStringLiteral("SELECT   \"SGGenreSub\".*\n"
                             "FROM     \"SGGenreSub\"\n"
                             "WHERE    ( \"SGGenreSub\".\"id\" = ? )"),
              {subGenreId}, [&f](const Query& q) {
                f.replaceFirst(QStringLiteral("@GenreSub"), text(q, "subgenre"))
                    .replaceFirst(QStringLiteral("@Explanation"), text(q, "explanation"))
                    .replaceFirst(QStringLiteral("@Examples"), text(q, "example"));
              });
  // eachRow also returns true when no row matched, so a missing sub-genre yields the template and
  // only a failed query yields the empty text.
  return read ? f.result() : QString();
}

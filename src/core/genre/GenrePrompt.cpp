/*
 * Assembles a fixed HTML prompt from two built-in genre lists and fills in the story's judgement
 * and the value order that follows from it. Content does the choosing and filling, and Page puts
 * its result into the page template. The text is built anew on each call, so nothing is kept
 * between calls.
 */
#include "core/genre/GenrePrompt.h"

#include "core/pages/PageTemplate.h"

#include <array>

namespace {
// The genres offered to the assistant with their values. The list is part of the prompt:
// it does not follow the genre catalogue.
constexpr std::array<const char*, 9> kExternal = {
    "Action (Death to Life)",          "Crime (Injustice to Justice)",
    "Horror (Damnation to Life)",      "Love (Hate to Love)",
    "Performance (Shame to Respect)",  "Society (Impotence to Power)",
    "Thriller (Damnation to Life)",    "War (Dishonor to Honor)",
    "Western (Subjugation to Freedom)"};
// The count has to be raised with each added entry. Too small a count does not compile, but too
// large a one leaves null pointers at the end, which items would turn into empty list points.
constexpr std::array<const char*, 3> kInternal = {"Morality (Selfishness to Altruism)",
                                                  "Status (Failure to Success)",
                                                  "Worldview (Ignorance to Wisdom)"};

// A template because the two lists differ in length. The entries go into the HTML unescaped, so
// they must not contain characters such as & or <.
template <std::size_t N>
QString items(const std::array<const char*, N>& genres) {
  QString list;
  for (const char* genre : genres)
    list += QStringLiteral("<li>") + QString::fromLatin1(genre) + QStringLiteral("</li>\n");
  return list;
}

QString promptTemplate() {
  return QStringLiteral(
             "<p>From what you learned so far from the story, choose two genres for the "
             "<strong>Overall Story</strong>:</p>\n\n"
             "<ol>\n"
             "<li><p><strong>External genre</strong>: Focusing on change from antagonistic "
             "forces outside the protagonist. Choose from the following external genres (core "
             "values in parentheses):</p>\n\n"
             "<ul>\n") +
         items(kExternal) +
         QStringLiteral(
             "</ul></li>\n"
             "<li><p><strong>Internal genre</strong>: Focusing on change within the "
             "protagonist. Choose from the following internal genres (core values in "
             "parentheses):</p>\n\n"
             "<ul>\n") +
         items(kInternal) +
         QStringLiteral(
             "</ul></li>\n"
             "</ol>\n\n"
             "<p>Depending on the <strong>Story Judgement</strong> &quot;@SJ&quot;, choose the "
             "order of the values as @ORDER.</p>\n\n"
             "<p>Also decide which genre is <strong>global</strong>: This will be the leading "
             "genre to fulfill the reader&#39;s expectations. The other genre will support the "
             "story to give it depth.</p>\n");
}
}  // namespace

QString GenrePrompt::Content(const QString& judgement) {
  const QString noData = QStringLiteral("[No data]");
  QString order = noData;
  if (!judgement.isEmpty()) {
    // Only "Good", in upper or lower case, gives negative to positive; every other answer that is
    // not empty gives the reverse. An empty judgement skips this, so both placeholders read "[No
    // data]".
    order = judgement.compare(QStringLiteral("Good"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("negative to positive")
                : QStringLiteral("positive to negative");
  }
  PromptFiller f(promptTemplate());
  // The judgement comes from the caller and is escaped for HTML, so "A & B" goes in as "A &amp;
  // B". The order needs no escaping, being one of the fixed texts above.
  f.replaceFirst(QStringLiteral("@SJ"), judgement.isEmpty() ? noData : judgement.toHtmlEscaped())
      .replaceFirst(QStringLiteral("@ORDER"), order);
  return f.result();
}

QString GenrePrompt::Page(const QString& judgement) {
  return PageTemplate::FillPage(kCaption, Content(judgement));
}

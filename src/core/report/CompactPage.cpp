/*
 * Builds the compact report as a complete HTML page around a two-by-two table. For each
 * throughline, build joins the dynamics paragraph, where there is one, with the four level values
 * through CrNxCoTL and puts the result at the placeholder of that cell. The page text with its
 * placeholders is made once and stays unfilled; build works on a filler made from it.
 */
#include "core/report/CompactPage.h"

#include "core/pages/PageTemplate.h"
#include "core/report/ReportTexts.h"

namespace {
QString valueOf(const SegmentChoice& choice) {
  return choice.hasSelection() ? choice.chosen() : ReportTexts::noDataShort();
}

// The three arguments go in through a single arg call, so a "%" inside one of them is not taken
// for a marker. The "100%" stays as it is because no digit follows the percent sign. cssClass must
// match a rule in the page's style block, or the heading loses its colour.
QString cell(const char* cssClass, const char* name, const char* placeholder) {
  return QStringLiteral(
             "<td>\n<table width=\"100%\"><tr><td class=\"cell %1\">%2</td></tr></table>\n"
             "<div class=\"content\">%3</div>\n</td>\n")
      .arg(QLatin1String(cssClass), QLatin1String(name), QLatin1String(placeholder));
}
}  // namespace

const QString& CompactPage::pageTemplate() {
  static const QString page =
      QStringLiteral(
          "<!DOCTYPE html>\n"
          "<html lang=\"de\">\n"
          "<head>\n"
          "<meta charset=\"UTF-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
          "<title>2x2-Tabelle</title>\n"
          "<style>\n"
          "body {\n\tfont-family:\"system-ui\";\n}\n"
          "h1 {\n\tcolor:#1A4770;\n\tfont-size:1.3em;\n\tfont-weight:bold;\n"
          "\tpadding-top:5px;\n\tpadding-bottom:5px;\n}\n"
          "table {\n\twidth: 100%;\n\tborder-collapse: collapse;\n}\n"
          "td {\n\tpadding: 20px;\n\tvertical-align: top;\n}\n"
          ".cell {\n\tpadding: 20px;\n\tborder-radius: 10px;\n\tcolor: white;\n"
          "\tfont-weight: bold;\n\ttext-align: center;\n\tmargin-bottom: 10px;\n}\n"
          ".content {\n\ttext-align: left;\n\tfont-size: 0.9em;\n\tline-height: 1.5em;\n}\n"
          ".content p {\n\tmargin: 0 0 10px;\n}\n"
          ".main-character {\n\tbackground-color: #013EF5;\n}\n"
          ".overall-story {\n\tbackground-color: #686868;\n}\n"
          ".impact-character {\n\tbackground-color: #EB4025;\n}\n"
          ".relationship-story {\n\tbackground-color: #88308E;\n}\n"
          "</style>\n"
          "</head>\n"
          "<body>\n"
          "<table width=\"100%\">\n"
          "<tr>\n") +
      cell("main-character", "Main Character", "@MC") +
      cell("overall-story", "Overall Story", "@OS") + QStringLiteral("</tr>\n<tr>\n") +
      cell("impact-character", "Impact Character", "@IC") +
      cell("relationship-story", "Relationship Story", "@RS") +
      QStringLiteral("</tr>\n</table>\n</body>\n</html>\n");
  return page;
}

QString CompactPage::dynamicsParagraph(const Narvex& nx, int throughline) {
  // The label table has rows for throughlines 0 and 1 only, so the others must leave before it is
  // indexed.
  if (throughline != 0 && throughline != 1) return {};
  static const std::array<std::array<const char*, 4>, 2> labels{{
      {"Resolve", "Growth", "Approach", "Problem Solving"},
      {"Driver", "Limit", "Outcome", "Judgement"},
  }};
  QString text = QStringLiteral("<p>");
  for (int k = 0; k < 4; ++k) {
    if (k > 0) text += QLatin1String("<br>");
    // Answers are numbered from 1 across both groups: throughline 1 with k = 2 reads answer 1 * 4
    // + 2 + 1 = 7 and labels it "Outcome".
    text += QLatin1String("<strong>") + QLatin1String(labels.at(throughline).at(k)) +
            QLatin1String("</strong>: ") +
            valueOf(ReportTexts::answer(nx, throughline * 4 + k + 1));
  }
  return text + QLatin1String("</p><hr>");
}

QString CompactPage::CrNxCoTL(const QString& prefix, const std::array<SegmentChoice, 4>& levels) {
  return prefix + QLatin1String("<p><strong>Domain</strong>: ") + valueOf(levels.at(0)) +
         QLatin1String("<br><strong>Concern</strong>: ") + valueOf(levels.at(1)) +
         QLatin1String("<br><strong>Issue</strong>: ") + valueOf(levels.at(2)) +
         QLatin1String("<br><strong>Problem</strong>: ") + valueOf(levels.at(3)) +
         QLatin1String("</p>");
}

QString CompactPage::build(const Narvex& nx,
                           const std::array<std::array<SegmentChoice, 4>, 4>& throughlines) {
  // A value put in is never searched again for the placeholders that follow it.
  PromptFiller page(pageTemplate());
  const std::array<const char*, 4> placeholders{"@MC", "@OS", "@IC", "@RS"};
  // The index t picks the placeholder, the dynamics and the levels, so their orders must agree.
  // For t = 2 the prefix is empty and "@IC" gets the levels alone.
  for (int t = 0; t < 4; ++t) {
    page.replaceFirst(QLatin1String(placeholders.at(t)),
                      CrNxCoTL(dynamicsParagraph(nx, t), throughlines.at(t)));
  }
  return page.result();
}

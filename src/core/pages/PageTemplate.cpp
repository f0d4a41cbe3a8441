/*
 * Builds pages and prompts by replacing tokens in text. FillPage runs plain replacements on one
 * fixed template, while PromptFiller puts a numbered marker where a token stood and keeps the
 * value itself in m_values. result() then walks the marked text once and swaps the markers for
 * their values, which keeps values out of reach of later token searches. The order of calls
 * counts: a sub-template must be expanded before its own tokens are replaced.
 */
#include "core/pages/PageTemplate.h"

namespace {
constexpr char16_t kSentinelOpen = 0xE000;
constexpr char16_t kSentinelClose = 0xE001;
constexpr char16_t kSentinelDigit0 = 0xE010;
}  // namespace

const QString& PageTemplate::pageTemplate() {
  static const QString text = QStringLiteral(
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "@css\n"
      "</head>\n"
      "<body>\n"
      "<h1>@caption</h1>\n"
      "@content\n"
      "</body>\n"
      "</html>");
  return text;
}

// Built around styleRules() instead of a second copy, so that a page holds exactly the text
// PromptText::plainText looks for.
const QString& PageTemplate::styleSheet() {
  static const QString text =
      QStringLiteral("<style>\n") + styleRules() + QStringLiteral("\n</style>");
  return text;
}

const QString& PageTemplate::styleRules() {
  static const QString text = QStringLiteral(
      "body {\n"
      "\tfont-family:\"system-ui\";\n"
      "}\n"
      "h1 {\n"
      "\tcolor:#1A4770;\n"
      "\tfont-size:1.3em;\n"
      "\tfont-weight:bold;\n"
      "\tpadding-top:5px;\n"
      "\tpadding-bottom:5px;\n"
      "}\n"
      "h2 {\n"
      "\tcolor:#1A4770;\n"
      "\tfont-weight:bold;\n"
      "\tfont-size:1.3em;\n"
      "\tpadding-top:5px;\n"
      "\tpadding-bottom:5px;\n"
      "}\n"
      "h3 {\n"
      "\tcolor:#1A4770;\n"
      "\tfont-weight:bold;\n"
      "\tfont-size:1.1em;\n"
      "\tpadding-top:5px;\n"
      "\tpadding-bottom:5px;\n"
      "}\n"
      "p, ul, ol {\n"
      "\tcolor:black;\n"
      "\tfont-size:0.9em;\n"
      "\tline-height: 150%;\n"
      "}\n"
      ".left { \n"
      "\tfloat: left; \n"
      "\twidth: 80px; \n"
      "\tmargin-right: 10px; \n"
      "\tmargin-bottom: 5px;\n"
      "}\n"
      ".small {\n"
      "\tcolor:black;\n"
      "\tfont-size:0.8em;\n"
      "}\n"
      ".imgRight {\n"
      "\tfloat: right;\n"
      "\tborder: thin solid #666;\n"
      "\tmargin-top: 0px;\n"
      "\tmargin-right: 0px;\n"
      "\tmargin-bottom: 10px;\n"
      "\tmargin-left: 10px;\n"
      "}");
  return text;
}

QString PageTemplate::ReplaceFirst(const QString& text, const QString& token,
                                   const QString& value) {
  // indexOf finds an empty token at 0, which would put value in front of the text.
  if (token.isEmpty()) return text;
  const qsizetype at = text.indexOf(token, 0, Qt::CaseInsensitive);
  if (at < 0) return text;
  QString result = text;
  result.replace(at, token.size(), value);
  return result;
}

QString PageTemplate::ReplaceEvery(const QString& text, const QString& token,
                                   const QString& value) {
  if (token.isEmpty()) return text;
  QString result = text;
  // The search goes on behind each inserted value, so a value that contains the token is not
  // expanded again.
  result.replace(token, value, Qt::CaseInsensitive);
  return result;
}

QString PageTemplate::FillPage(const QString& caption, const QString& content) {
  QString page = ReplaceFirst(pageTemplate(), QStringLiteral("@css"), styleSheet());
  // Content goes in before the caption, so a caption holding "@content" stays as typed. The
  // template's own "@caption" stands ahead of the content and is found first even when the content
  // holds one too.
  page = ReplaceFirst(page, QStringLiteral("@content"), content);
  return ReplaceFirst(page, QStringLiteral("@caption"), caption);
}

PromptFiller::PromptFiller(const QString& templateText) : m_text(templateText) {}

QString PromptFiller::sentinelFor(const QString& value) {
  // The marker is made of private-use characters only, so no token can match any
  // part of it.
  const QString index = QString::number(m_values.size());
  // The number was taken before this append, so it is the value's index: the 13th value, index 12,
  // gives U+E000 U+E011 U+E012 U+E001.
  m_values << value;
  QString marker{QChar(kSentinelOpen)};
  for (const QChar digit : index) marker += QChar(char16_t(kSentinelDigit0 + digit.digitValue()));
  marker += QChar(kSentinelClose);
  return marker;
}

PromptFiller& PromptFiller::replaceFirst(const QString& token, const QString& value) {
  // Checked first so that an absent token stores no value.
  if (token.isEmpty() || !m_text.contains(token, Qt::CaseInsensitive)) return *this;
  m_text = PageTemplate::ReplaceFirst(m_text, token, sentinelFor(value));
  return *this;
}

PromptFiller& PromptFiller::replaceEvery(const QString& token, const QString& value) {
  if (token.isEmpty() || !m_text.contains(token, Qt::CaseInsensitive)) return *this;
  // All occurrences get the same marker and share one stored value.
  m_text = PageTemplate::ReplaceEvery(m_text, token, sentinelFor(value));
  return *this;
}

PromptFiller& PromptFiller::expandFirst(const QString& token, const QString& subTemplate) {
  m_text = PageTemplate::ReplaceFirst(m_text, token, subTemplate);
  return *this;
}

PromptFiller& PromptFiller::expandEvery(const QString& token, const QString& subTemplate) {
  m_text = PageTemplate::ReplaceEvery(m_text, token, subTemplate);
  return *this;
}

QString PromptFiller::result() const {
  QString out;
  out.reserve(m_text.size());
  for (qsizetype i = 0; i < m_text.size(); ++i) {
    const QChar c = m_text.at(i);
    if (c.unicode() != kSentinelOpen) {
      out += c;
      continue;
    }
    qsizetype index = 0;
    qsizetype j = i + 1;
    for (; j < m_text.size() && m_text.at(j).unicode() != kSentinelClose; ++j)
      index = index * 10 + (m_text.at(j).unicode() - kSentinelDigit0);
    // The value goes straight to the output and is not scanned, so marker characters inside it
    // stay plain text.
    out += m_values.value(index);
    // Rests on the closing character; the loop's ++i steps past it.
    i = j;
  }
  return out;
}

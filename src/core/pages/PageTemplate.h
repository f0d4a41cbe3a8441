#pragma once

#include <QString>
#include <QStringList>

// The one page template and style sheet of every generated page, and the replacement
// operations that fill pages and prompt templates. Tokens are found without regard to
// letter case.
namespace PageTemplate {
// The page template with its placeholders "@css", "@caption" and "@content".
const QString& pageTemplate();
// The page style sheet, "<style>" to "</style>", that replaces "@css".
const QString& styleSheet();
// The style rules: the style sheet without its "<style>" and "</style>" lines. A page
// holds them once, in its head; the copy strip cuts the page's text after them.
const QString& styleRules();

// Replaces the first occurrence of token (letter case ignored); unchanged without it.
QString ReplaceFirst(const QString& text, const QString& token, const QString& value);
// Replaces every occurrence of token (letter case ignored).
QString ReplaceEvery(const QString& text, const QString& token, const QString& value);

// The template with the style sheet, the content and the caption put in, in this order.
// Caption and content go in as they are: the content is an HTML fragment.
QString FillPage(const QString& caption, const QString& content);
}  // namespace PageTemplate

// Fills a prompt template token by token, in the order the builder calls it. A value put
// in is never searched again for tokens: a writer's text that contains "@caption" or
// "%AGE%" stays as typed. Only fixed sub-templates, put in with expandFirst/expandEvery,
// bring tokens of their own that later calls replace. For ordinary values the result is
// the same as replacing the tokens one after the other in the plain text.
class PromptFiller final {
public:
  explicit PromptFiller(const QString& templateText);

  // Replaces the first occurrence of token by value (letter case ignored).
  PromptFiller& replaceFirst(const QString& token, const QString& value);
  // Replaces every occurrence of token by value.
  PromptFiller& replaceEvery(const QString& token, const QString& value);
  // Replaces the first (every) occurrence of token by a fixed sub-template whose own
  // tokens later calls replace.
  PromptFiller& expandFirst(const QString& token, const QString& subTemplate);
  PromptFiller& expandEvery(const QString& token, const QString& subTemplate);

  // The filled text.
  QString result() const;

private:
  QString sentinelFor(const QString& value);
  QString m_text;
  QStringList m_values;
};

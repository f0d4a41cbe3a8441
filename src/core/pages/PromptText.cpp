/*
 * Gets the readable text out of a generated page: plainText strips the tags, cuts out what follows
 * the style rules and hands that to decodeEntities.
 */
#include "core/pages/PromptText.h"

#include "core/app/MyFunctions.h"
#include "core/pages/PageTemplate.h"

#include <QRegularExpression>

QString PromptText::decodeEntities(const QString& text) {
  static const QRegularExpression re(QStringLiteral("&(lt|gt|amp|quot|#39);"));
  QString out;
  out.reserve(text.size());
  qsizetype last = 0;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    const QStringView name = m.capturedView(1);
    if (name == u"lt")
      out += QLatin1Char('<');
    else if (name == u"gt")
      out += QLatin1Char('>');
    else if (name == u"amp")
      out += QLatin1Char('&');
    else if (name == u"quot")
      out += QLatin1Char('"');
    else
      out += QLatin1Char('\'');
    last = m.capturedEnd();
  }
  // Without a match last is still 0 and the whole text is copied.
  out += QStringView(text).mid(last);
  return out;
}

QString PromptText::plainText(const QString& page) {
  const QString stripped = MyFunctions::StripHTML(page);
  const QString& rules = PageTemplate::styleRules();
  const qsizetype first = stripped.indexOf(rules);
  if (first < 0) return {};
  const qsizetype from = first + rules.size();
  // With from at 1000 and a second copy at 5000, 4000 characters are kept.
  const qsizetype second = stripped.indexOf(rules, from);
  const QString text = second < 0 ? stripped.mid(from) : stripped.mid(from, second - from);
  // Decoding comes after the tags are stripped, so an escaped "&lt;" ends as a plain "<" and is
  // not taken for a tag.
  return decodeEntities(text.trimmed());
}

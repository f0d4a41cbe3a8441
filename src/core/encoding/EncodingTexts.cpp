/*
 * Cuts captions, names throughlines and escapes text for the prompt and help pages, without
 * keeping any state.
 */
#include "core/encoding/EncodingTexts.h"

namespace {
// The parameter type accepts arrays of exactly four texts, so the range check and the table cannot
// drift apart.
QString pick(int throughline, const char* const (&texts)[4]) {
  if (throughline < 1 || throughline > 4) return {};
  return QString::fromLatin1(texts[throughline - 1]);
}
}  // namespace

// "Truth*2" gives "Truth"; a caption that starts with "*" gives an empty name.
QString EncodingTexts::signpostName(const QString& caption) {
  const qsizetype star = caption.indexOf(QLatin1Char('*'));
  return star < 0 ? caption : caption.left(star);
}

QString EncodingTexts::selectedName(const QStringList& captions, int index) {
  if (index < 0 || index >= captions.size()) return noSelection;
  return signpostName(captions.at(index));
}

QString EncodingTexts::throughlineShort(int throughline) {
  static const char* const texts[4] = {"MC", "OS", "IC", "RS"};
  return pick(throughline, texts);
}

QString EncodingTexts::throughlineName(int throughline) {
  static const char* const texts[4] = {"Main Character", "Overall Story", "Impact Character",
                                       "Relationship Story"};
  return pick(throughline, texts);
}

QString EncodingTexts::questionColumn(int throughline) {
  static const char* const texts[4] = {"QMC", "QOS", "QIC", "QRS"};
  return pick(throughline, texts);
}

// toHtmlEscaped() leaves apostrophes alone. They are replaced afterwards, because the "&" of
// "&#39;" would otherwise be escaped too.
QString EncodingTexts::escaped(const QString& text) {
  return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

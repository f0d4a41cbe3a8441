#include "Narvex.h"

#include "ModelValue.h"

Narvex::Narvex() {
  dp = {3, 2, 1, 0};
  companion = {1, 0, 3, 2};
  dependent = {2, 3, 0, 1};
  nf = {
      QStringLiteral("Narrative Family: Profound. The emphasis lies on knowledge and "
                     "understanding. The characters seek information, gain insights, and apply "
                     "knowledge to resolve conflicts."),
      QStringLiteral("Narrative Family: Capable. The emphasis lies on action, capabilities, and "
                     "consequences. The characters consider potential outcomes of their "
                     "decisions and adapt to changing circumstances."),
      QStringLiteral("Narrative Family: Aspirational. The emphasis lies on hopes, dreams, and "
                     "ambitions. The story is a reflection or exploration on the pursuit of "
                     "personal growth, overcoming obstacles, and staying true to one\u2019s "
                     "beliefs."),
      QStringLiteral("Narrative Family: Contemplative. The emphasis is on thought processes, "
                     "reflections, and mental considerations. The characters analyze "
                     "situations, weigh pros and cons, and learn from the experience."),
  };
}

QString Narvex::Concat(std::span<const QVariant> values, const QString& separator) {
  QString text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += separator;
    text += ModelValue::textForm(values[i]);
  }
  return text;
}

QString Narvex::ConstructPattern(std::span<QVariant> values) {
  QString text;
  for (QVariant& value : values) {
    if (!text.isEmpty()) text += QLatin1Char('-');
    if (ModelValue::textForm(value).isEmpty()) value = QVariant(qint64(0));
    text += ModelValue::textForm(value);
  }
  return text;
}

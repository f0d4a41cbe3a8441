#include "gui/controls/AnswerKeys.h"

#include "gui/controls/SegmentedButton.h"

#include <QLabel>

namespace AnswerKeys {

void reach(QLabel* question, SegmentedButton* answers) {
  question->setBuddy(answers);
  // A label gives the keyboard only to a control that takes it; Tab still passes it by.
  answers->setFocusPolicy(Qt::ClickFocus);
}

QString marked(const QString& text, const QString& word) {
  QString escaped = text;
  escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
  const qsizetype at = word.isEmpty() ? -1 : escaped.indexOf(word);
  if (at >= 0) escaped.insert(at, QLatin1Char('&'));
  return escaped;
}

}  // namespace AnswerKeys

#include "gui/questions/DynamicsAnswers.h"

#include "gui/controls/ctHelp.h"
#include "gui/mainwindow/wStart.h"

#include "core/pages/HelpRequest.h"

namespace DynamicsAnswers {
void showQuestionHelp(const QString& questionKey) {
  if (!wStart::exists()) return;
  wStart* w = wStart::instance();
  if (!w->ctHTML) return;
  w->ctHTML->setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Question")},
                                   {QStringLiteral("Table"), QString()},
                                   {QStringLiteral("FieldVal"), questionKey}}));
}
}  // namespace DynamicsAnswers

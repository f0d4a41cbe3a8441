#include "gui/questions/DynamicsAnswers.h"

namespace DynamicsAnswers {
HelpRequestPtr questionHelp(const QString& questionKey) {
  return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Question")},
                          {QStringLiteral("Table"), QString()},
                          {QStringLiteral("FieldVal"), questionKey}});
}
}  // namespace DynamicsAnswers

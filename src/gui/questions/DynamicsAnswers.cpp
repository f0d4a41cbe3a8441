/*
 * Builds the help request for a dynamics question from its key.
 */
#include "gui/questions/DynamicsAnswers.h"

namespace DynamicsAnswers {
HelpRequestPtr questionHelp(const QString& questionKey) {
  return makeHelpRequest(QStringLiteral("Question"), QString(), questionKey);
}
}  // namespace DynamicsAnswers

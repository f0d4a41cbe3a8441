#pragma once

#include <QString>

// The help of a dynamics question after an answer press: shown whatever the window's
// DisplayHelp says.
namespace DynamicsAnswers {
void showQuestionHelp(const QString& questionKey);
}  // namespace DynamicsAnswers

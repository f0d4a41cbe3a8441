#pragma once

#include <QString>


// What both dynamics pages do after an answer press: show the question's help page
// (whatever the window's DisplayHelp says) and check the page's examples button.
namespace DynamicsAnswers {
void showQuestionHelp(const QString& questionKey);
}  // namespace DynamicsAnswers

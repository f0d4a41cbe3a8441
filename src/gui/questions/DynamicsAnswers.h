#pragma once

#include "core/pages/HelpRequest.h"
#include "core/projects/ProjectStore.h"

#include <QString>
#include <QVariant>

#include <array>

// What the two dynamics pages (Main Character, Overall Story) share.
namespace DynamicsAnswers {
// The help of a dynamics question, asked for after an answer press.
HelpRequestPtr questionHelp(const QString& questionKey);

// Sets a group of answer buttons and the model's answers from a stored pattern; parts the
// pattern lacks leave their button and answer as they are.
template <class Button>
void loadAnswers(const std::array<Button*, 4>& buttons, std::array<QVariant, 4>& model,
                 const QString& pattern) {
  const QList<int> positions = ProjectStore::answerPositions(pattern, 2);
  for (int i = 0; i < positions.size() && i < 4; ++i) {
    buttons[i]->setSelectedIndex(positions[i] - 1);
    model[i] = positions[i];
  }
}
}  // namespace DynamicsAnswers

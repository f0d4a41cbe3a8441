#pragma once

#include <QVariant>

#include <array>

// The model of the open project. A fresh model is empty and has id 0 (not saved).
class Narvex final {
public:
  Narvex();

  // Key of the project's row in the table Narvex; below 1 while not saved.
  qint64 id = 0;
  // 0 title, 1 idea, 2 Main Character, 3 Impact Character, 4 the project's AI link.
  std::array<QVariant, 5> StoryData;
  // Answers of questions 1-4: chosen segment + 1, empty or 0 = no answer.
  std::array<QVariant, 4> QMainCharacter;
  // Answers of questions 5-8.
  std::array<QVariant, 4> QStory;
};

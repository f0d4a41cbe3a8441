#pragma once

#include "gui/controls/Page.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class RectangleFrame;
class ctCallAI;

// The "Premise" page: the generated premise prompt in its framed area with the copy
// strip, and the writer's own premise below it.
class PremisePage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PremisePage)
public:
  explicit PremisePage(QWidget* page);

  // The controls' own opening code, run once every control of the window exists.
  void runOpening();

  QGroupBox* GroupBox5 = nullptr;
  RectangleFrame* Rectangle5 = nullptr;
  QPlainTextEdit* taPremise = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label20 = nullptr;
  ctCallAI* ctCallAIPremise = nullptr;
  RectangleFrame* Rectangle6 = nullptr;
  QPlainTextEdit* taPremisePrompt = nullptr;

  // The copy strip copies what the prompt area shows.
  void ctCallAIPremise_Opening();

  void clear(bool forOpen) override;
  bool load(const ProjectStore::ProjectRecord* record) override;
  // The premise items are collected and the prompt built each time the page is shown.
  void activated() override;
};

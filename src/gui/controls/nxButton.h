#pragma once

#include <QPushButton>

// A push button with a pending-action flag that its panel reads, clears and sets.
class nxButton final : public QPushButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxButton)
public:
  explicit nxButton(QWidget* parent = nullptr) : QPushButton(parent) {}

  bool Alert = true;
};

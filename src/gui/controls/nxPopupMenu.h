#pragma once

#include <QComboBox>

// A pop-up menu that remembers the row index its panel last recorded for it, so the
// panel can tell whether the selection really changed.
class nxPopupMenu final : public QComboBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxPopupMenu)
public:
  explicit nxPopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}

  qint64 IdxSelected = 0;
};

#pragma once

#include <QGroupBox>
#include <QVariantList>

// A group box that keeps the values of what it currently shows; its page sets and
// reads them.
class nxGroupBox final : public QGroupBox {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxGroupBox)
public:
  explicit nxGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

  QVariantList arrID;
};

#pragma once

#include "core/controls/DbBinding.h"

#include <QLineEdit>

// A single-line text field bound to one text column of one row. dbSelect(key) shows the
// column (Standard when it is empty or NULL); dbExecute(key) saves the whole text.
class dbDesktopTextField final : public QLineEdit, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopTextField)
public:
  explicit dbDesktopTextField(QWidget* parent = nullptr) : QLineEdit(parent) {}

  QString Standard;

  void dbExecute(const QVariant& value) { saveValue(value, text()); }
  void dbSelect(const QVariant& value) {
    loadValues(value,
               [this](const QVariant& column) { setText(textOrStandard(column, Standard)); });
  }
};

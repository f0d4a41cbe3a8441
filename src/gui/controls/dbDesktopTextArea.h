#pragma once

#include "core/controls/DbBinding.h"
#include "gui/controls/SpellCheck.h"

#include <QPlainTextEdit>

// A multi-line text area bound to one text column of one row. dbSelect(key) shows the
// column (Standard when it is empty or NULL); dbExecute(key) saves the whole text. Spell
// checking is on, as in every text area of the narrative panels.
class dbDesktopTextArea final : public QPlainTextEdit, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopTextArea)
public:
  explicit dbDesktopTextArea(QWidget* parent = nullptr) : QPlainTextEdit(parent) {
    SpellCheck::attach(this);
  }

  QString Standard;

  void dbExecute(const QVariant& value) { saveValue(value, toPlainText()); }
  void dbSelect(const QVariant& value) {
    loadValues(value,
               [this](const QVariant& column) { setPlainText(textOrStandard(column, Standard)); });
  }
};

#pragma once

#include "core/controls/DbBinding.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"
#include "gui/text/TextAreas.h"

// A multi-line text area bound to one text column of one row. dbSelect(key) shows the
// column (Standard when it is empty or NULL). Spell checking is on, as in every text area of
// the narrative panels. A stored text with a paragraph longer than the area takes is shown
// with line breaks and stored back unchanged.
class dbDesktopTextArea final : public LimitedPlainTextEdit, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopTextArea)
public:
  explicit dbDesktopTextArea(QWidget* parent = nullptr) : LimitedPlainTextEdit(parent) {
    SpellCheck::attach(this);
  }

  QString Standard;

  // The value the area stores, and the stored value shown (a text that shows it already is
  // not set again, so that its cursor and scrolling stay where the writer left them).
  QVariant dbValue() const { return TextAreas::plainText(this); }
  void dbShow(const QVariant& column) {
    const QString text = textOrStandard(column, Standard);
    if (TextAreas::plainText(this) != text) TextAreas::setPlainText(this, text);
  }

  void dbSelect(const QVariant& value) {
    loadValues(value, [this](const QVariant& column) { dbShow(column); });
  }
};

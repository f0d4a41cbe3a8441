#pragma once

#include "core/controls/DbBinding.h"
#include "gui/text/TextAreas.h"

#include <QLineEdit>

// A single-line text field bound to one text column of one row. dbSelect(key) shows the
// column (Standard when it is empty or NULL). A stored value longer than the field takes is
// held and stored back unchanged (TextAreas).
class dbDesktopTextField final : public QLineEdit, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopTextField)
public:
  explicit dbDesktopTextField(QWidget* parent = nullptr) : QLineEdit(parent) {}

  QString Standard;

  // The whole value, also one the field holds.
  QString text() const { return TextAreas::plainText(this); }
  void setText(const QString& text) { TextAreas::setPlainText(this, text); }

  // The value the field stores, and the stored value shown (as dbDesktopTextArea's).
  QVariant dbValue() const { return text(); }
  void dbShow(const QVariant& column) {
    const QString shown = textOrStandard(column, Standard);
    if (text() != shown) setText(shown);
  }

  void dbSelect(const QVariant& value) {
    loadValues(value, [this](const QVariant& column) { dbShow(column); });
  }
};

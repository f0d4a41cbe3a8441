#pragma once

#include <QPlainTextEdit>

// A multi-line text area whose every text change, typed or set by code, goes into
// the open model's array NXArrayName ("StoryData") at element NXArrayIDX.
class nxTextArea final : public QPlainTextEdit {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxTextArea)
public:
  explicit nxTextArea(QWidget* parent = nullptr);

  QString text() const { return toPlainText(); }
  // Replaces the whole text; stores it even when it equals the text shown.
  void setText(const QString& text) { setPlainText(text); }

  int NXArrayIDX = 0;
  QString NXArrayName;

signals:
  // After the model has taken the text (or the message has been shown).
  void TextChanged();
};

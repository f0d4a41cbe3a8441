#pragma once

#include "gui/text/LimitedTextEdit.h"

// A multi-line text area whose every text change, typed or set by code, goes into
// the open model's array NXArrayName ("StoryData") at element NXArrayIDX (typing once the
// area loses the focus, see TypedText). A text with a paragraph longer than the area takes
// is held (TextAreas): the model gets it unchanged.
class nxTextArea final : public LimitedPlainTextEdit {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxTextArea)
public:
  explicit nxTextArea(QWidget* parent = nullptr);

  QString text() const;
  // Replaces the whole text; stores it even when it equals the text shown.
  void setText(const QString& text);

  int NXArrayIDX = 0;
  QString NXArrayName;

signals:
  // After the model has taken the text (or the message has been shown).
  void TextChanged();
};

/*
 * Passes a line edit's text changes on to the model.
 */
#include "gui/controls/nxTextField.h"

#include "core/controls/ModelBinding.h"

nxTextField::nxTextField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { storeText(); });
}

void nxTextField::setText(const QString& text) {
  // QLineEdit signals no change for an equal text, so that case stores directly.
  if (text == QLineEdit::text())
    storeText();
  else
    QLineEdit::setText(text);
}

void nxTextField::storeText() {
  ModelBinding::storeText(NXArrayName, NXArrayIDX, text());
  emit TextChanged();
}

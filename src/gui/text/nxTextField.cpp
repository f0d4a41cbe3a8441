#include "gui/text/nxTextField.h"

#include "gui/text/TextAreas.h"

#include "core/controls/ModelBinding.h"

nxTextField::nxTextField(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { storeText(); });
}

QString nxTextField::text() const { return TextAreas::plainText(this); }

void nxTextField::setText(const QString& text) {
  const QString before = QLineEdit::text();
  TextAreas::setPlainText(this, text);
  // The field tells of no change when what it shows stays the same.
  if (QLineEdit::text() == before) storeText();
}

void nxTextField::storeText() {
  ModelBinding::storeText(NXArrayName, NXArrayIDX, text());
  emit TextChanged();
}

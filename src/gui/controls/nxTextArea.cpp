#include "gui/controls/nxTextArea.h"

#include "core/controls/ModelBinding.h"

nxTextArea::nxTextArea(QWidget* parent) : QPlainTextEdit(parent) {
  // setPlainText signals a change even when the new text equals the old one.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    ModelBinding::storeText(NXArrayName, NXArrayIDX, toPlainText());
    emit TextChanged();
  });
}

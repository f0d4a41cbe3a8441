#include "gui/text/nxTextArea.h"

#include "gui/text/TextAreas.h"
#include "gui/text/TypedText.h"

#include "core/controls/ModelBinding.h"

nxTextArea::nxTextArea(QWidget* parent) : LimitedPlainTextEdit(parent) {
  // setPlainText signals a change even when the new text equals the old one.
  TypedText::follow(this, [this] {
    ModelBinding::storeText(NXArrayName, NXArrayIDX, text());
    emit TextChanged();
  });
}

QString nxTextArea::text() const { return TextAreas::plainText(this); }

void nxTextArea::setText(const QString& text) { TextAreas::setPlainText(this, text); }

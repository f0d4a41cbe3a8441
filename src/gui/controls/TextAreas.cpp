#include "gui/controls/TextAreas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString TextAreas::plainText(const QWidget* area) {
  if (auto* te = qobject_cast<const QTextEdit*>(area)) return te->toPlainText();
  if (auto* pe = qobject_cast<const QPlainTextEdit*>(area)) return pe->toPlainText();
  if (auto* le = qobject_cast<const QLineEdit*>(area)) return le->text();
  return {};
}

void TextAreas::setPlainText(QWidget* area, const QString& text) {
  if (auto* te = qobject_cast<QTextEdit*>(area))
    te->setPlainText(text);
  else if (auto* pe = qobject_cast<QPlainTextEdit*>(area))
    pe->setPlainText(text);
  else if (auto* le = qobject_cast<QLineEdit*>(area))
    le->setText(text);
}

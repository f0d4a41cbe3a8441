#include "gui/app/QtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The window the box stands over: the active one, else a window on screen (a signal that ends
// the run may come while another program has the focus).
QWidget* owner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (window->isVisible() && window->windowType() == Qt::Window) return window;
  return nullptr;
}
}  // namespace

MessageService::Answer QtMessageService::show(const MessageDialog& dialog) {
  QMessageBox box(owner());
  box.setWindowTitle(QString());
  switch (dialog.icon) {
    case MessageDialog::Icon::Caution:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageDialog::Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageDialog::Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // Messages carry project text and database messages: shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(dialog.Message);
  if (!dialog.Explanation.isEmpty()) {
    box.setInformativeText(dialog.Explanation);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
      label->setTextFormat(Qt::PlainText);
  }
  QAbstractButton* action = nullptr;
  QAbstractButton* alternate = nullptr;
  QAbstractButton* cancel = nullptr;
  if (dialog.ActionButton.Visible)
    action = box.addButton(dialog.ActionButton.Caption, QMessageBox::AcceptRole);
  if (dialog.AlternateActionButton.Visible)
    alternate = box.addButton(dialog.AlternateActionButton.Caption, QMessageBox::ActionRole);
  // The standard cancel button; one with a caption of its own is a third choice, which
  // neither the Escape key nor closing the box picks.
  const bool ownCancel = dialog.CancelButton.Caption != MessageDialog().CancelButton.Caption;
  if (dialog.CancelButton.Visible)
    cancel = ownCancel ? box.addButton(dialog.CancelButton.Caption, QMessageBox::ActionRole)
                       : box.addButton(QMessageBox::Cancel);
  // The answer that keeps is the default and has the focus, so that Return, or Space on the
  // focus, never destroys.
  const DialogButton* keeps = dialog.DefaultButton();
  QAbstractButton* byDefault = action;
  if (keeps == &dialog.CancelButton)
    byDefault = cancel;
  else if (keeps == &dialog.AlternateActionButton)
    byDefault = alternate;
  if (byDefault) box.setDefaultButton(qobject_cast<QPushButton*>(byDefault));
  if (cancel && !ownCancel) box.setEscapeButton(cancel);
  box.exec();
  const QAbstractButton* pressed = box.clickedButton();
  if (pressed && pressed == alternate) return Answer::Alternate;
  if (pressed && pressed == cancel) return Answer::Cancel;
  if (!pressed && cancel && !ownCancel) return Answer::Cancel;
  return Answer::Action;
}

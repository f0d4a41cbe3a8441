#pragma once

#include <QWidget>

#include <functional>

// Acts on the next modal widget (a QDialog opened with exec()) as soon as it shows.
// The action runs from the event loop of that dialog; it should close it.
namespace ModalHelper {
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Presses the message box's button with the caption after ms, unless the box has gone by then
// (a box that should close by itself); pressed is set when it did.
void pressLater(QWidget* box, const QString& caption, int ms, bool* pressed);
}  // namespace ModalHelper

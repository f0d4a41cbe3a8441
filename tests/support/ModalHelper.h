#pragma once

#include <QWidget>

#include <functional>

// Acts on the next modal widget (a QDialog opened with exec()) as soon as it shows.
// The action runs from the event loop of that dialog; it should close it.
namespace ModalHelper {
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
}

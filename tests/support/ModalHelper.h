#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// Acts on the next modal widget (a QDialog opened with exec()) as soon as it shows.
// The action runs from the event loop of that dialog; it should close it.
namespace ModalHelper {
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Stops every watcher still waiting for its box: the end of a test (ProcessState) does it, so
// that none outlives the test whose locals its action refers to and acts on a later test's box.
void cancelAll();
// What is seen of a message box that should close by itself: the box (empty once it has
// gone), its text, and whether the test had to answer it.
struct Unanswered {
  QPointer<QWidget> box;
  QString text;
  bool answered = false;
};
// Watches for the next modal message box that should close by itself: records it into seen,
// runs then (which lets it go), and should it stand for ms all the same, presses its button
// with the caption.
void expectToGo(Unanswered& seen, std::function<void(QWidget*)> then, const QString& caption,
                int ms = 20000, int timeoutMs = 60000);
}  // namespace ModalHelper

/*
 * Shows the inner-perspective help as a frameless window with a page view and a corner mark that
 * closes it. showFor is the way in: it creates the window, hands it the page built for the
 * throughline, domain and signpost, then sizes, places and shows it. It returns while the window
 * is open, and closing deletes the window, so the returned pointer must not be used after that.
 */
#include "gui/encoding/dlgPSRHelp.h"

#include "core/encoding/InnerPerspectiveHelp.h"
#include "gui/controls/CloseMark.h"
#include "gui/placement/Anchors.h"
#include "gui/report/HtmlView.h"

dlgPSRHelp::dlgPSRHelp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("dlgPSRHelp"));
  setWindowTitle(QStringLiteral("Untitled"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(600, 452);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);

  Label2 = new CloseMark(this);
  Label2->setGeometry(573, 6, 20, 20);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setStyleSheet(QStringLiteral("color: black;"));
  Anchors::lock(Label2, Qt::TopEdge | Qt::RightEdge);

  viewer = new HtmlView(this);
  viewer->setGeometry(20, 33, 560, 399);
  viewer->setObjectName(QStringLiteral("viewer"));
  Anchors::lock(viewer, Anchors::All);

  connect(Label2, &CloseMark::MouseDown, this, [this] { Label2_MouseDown(); });
}

void dlgPSRHelp::setHtml(const QString& page) {
  mhtml = page;
  viewer->showPage(page);
}

bool dlgPSRHelp::Label2_MouseDown() {
  close();
  return false;
}

dlgPSRHelp* dlgPSRHelp::showFor(QWidget* button, int throughline, int domain,
                                const QString& signpost, const Popover::KeepClear& keepClear) {
  // The button's window becomes the parent and takes a dialog still open with it when it is
  // destroyed.
  auto* dialog = new dlgPSRHelp(button ? button->window() : nullptr);
  dialog->setHtml(InnerPerspectiveHelp::page(throughline, domain, signpost));
  // The window is made larger than its design, smaller again where the screen has less room
  // beside what it explains: the page scrolls. The writer does not resize it.
  dialog->resize(720, 600);
  Popover::placeWindow(dialog, button, 2, keepClear);
  dialog->show();
  return dialog;
}

#include "gui/editors/dlgEditBig.h"

#include "gui/controls/CloseMark.h"
#include "gui/controls/Widgets.h"
#include "gui/placement/Anchors.h"
#include "gui/placement/ScreenFit.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"
#include "gui/text/TextAreas.h"

#include "core/app/Dialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QPointer<dlgEditBig> g_instance;
// The editor's size as designed, where the screen has the room.
constexpr QSize kDesignSize(600, 400);
}  // namespace

dlgEditBig* dlgEditBig::instance() {
  if (!g_instance) {
    g_instance = new dlgEditBig();
    g_instance->show();
  }
  return g_instance;
}

dlgEditBig::dlgEditBig()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinMaxButtonsHint) {
  setObjectName(QStringLiteral("dlgEditBig"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Edit"));
  setWindowModality(Qt::ApplicationModal);
  resize(kDesignSize);

  lblHeadline = new QLabel(QStringLiteral("Headline"), this);
  lblHeadline->setGeometry(20, 20, 560, 20);
  lblHeadline->setObjectName(QStringLiteral("lblHeadline"));
  QFont bold = lblHeadline->font();
  bold.setBold(true);
  bold.setPointSize(16);
  lblHeadline->setFont(bold);
  lblHeadline->setStyleSheet(QStringLiteral("color: black;"));
  Widgets::growToText(lblHeadline);
  Anchors::lock(lblHeadline, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);

  taContent = new LimitedPlainTextEdit(this);
  taContent->setGeometry(20, 52, 560, 306);
  taContent->setObjectName(QStringLiteral("taContent"));
  taContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  taContent->setStyleSheet(QStringLiteral("color: black; background: white;"));
  SpellCheck::attach(taContent);
  Anchors::lock(taContent, Anchors::All);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(500, 370, 80, 20);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Anchors::lock(Button1, Qt::RightEdge | Qt::BottomEdge);

  lblClose = new CloseMark(this);
  lblClose->setGeometry(570, 7, 22, 22);
  lblClose->setObjectName(QStringLiteral("lblClose"));
  Anchors::lock(lblClose, Qt::RightEdge | Qt::TopEdge);

  setTabOrder(lblClose, taContent);
  setTabOrder(taContent, Button1);

  connect(Button1, &QPushButton::clicked, this, &dlgEditBig::Button1_Pressed);
  connect(lblClose, &CloseMark::MouseDown, this, [this] { lblClose_MouseDown(); });
  ScreenFit::attach(this, kDesignSize, QSize(64, 64), ScreenFit::Sizing::Resizable);
}

void dlgEditBig::setFld(QWidget* area) {
  mfld = area;
  TextAreas::setPlainText(taContent, TextAreas::plainText(area));
}

void dlgEditBig::Button1_Pressed() {
  action = 1;
  close();
}

bool dlgEditBig::lblClose_MouseDown() {
  action = 0;
  close();
  return false;
}

void dlgEditBig::Closing() {
  if (m_closed) return;
  m_closed = true;
  // The window is gone for its opener from now on, even before it is deleted: the next
  // opening makes a fresh editor.
  if (g_instance == this) g_instance = nullptr;
  // A run ended by a signal closes the editor without the writer: what they typed goes back
  // to its field, whose own save then keeps it, as after OK.
  if ((action == 1 || Dialogs::ending()) && mfld)
    TextAreas::setPlainText(mfld, TextAreas::plainText(taContent));
  // The keyboard goes back to the window it was opened from (to the "..." that opened it, or
  // the field), not to whatever the display picks, or nothing.
  if (mfld && mfld->window()->isVisible()) mfld->window()->activateWindow();
}

void dlgEditBig::closeEvent(QCloseEvent* event) {
  Closing();
  QDialog::closeEvent(event);
}

void dlgEditBig::done(int result) {
  // Escape closes like the window's close button: nothing is copied.
  Closing();
  QDialog::done(result);
}

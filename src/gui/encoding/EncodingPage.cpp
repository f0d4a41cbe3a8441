#include "gui/encoding/EncodingPage.h"

#include "gui/controls/WindowPlace.h"
#include "gui/encoding/ctCardboard.h"

using namespace WindowPlace;

EncodingPage::EncodingPage(QWidget* page) : QWidget(page) {
  fillParent(this, QStringLiteral("EncodingPage"));

  ctCardboard1 = new ctCardboard(this);
  place(ctCardboard1, QStringLiteral("ctCardboard1"), QRect(60, 125, 758, 815), L | T | R | B);

  connect(ctCardboard1, &ctCardboard::PSRHelptext, this, &EncodingPage::ctCardboard1_PSRHelptext);
  connect(ctCardboard1, &ctCardboard::SignpostHelptext, this,
          &EncodingPage::ctCardboard1_SignpostHelptext);
  connect(ctCardboard1, &ctCardboard::DomainHelptext, this,
          &EncodingPage::ctCardboard1_DomainHelptext);
}

#include "gui/weaving/WeavingPage.h"

#include "gui/controls/nxGroupBox.h"
#include "gui/mainwindow/WindowPlace.h"
#include "gui/weaving/ctWeaving.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace WindowPlace;

WeavingPage::WeavingPage(QWidget* page) : QWidget(page) {
  fillParent(this, QStringLiteral("WeavingPage"));

  ctWeaving1 = new ctWeaving(this);
  place(ctWeaving1, QStringLiteral("ctWeaving1"), QRect(38, 120, 800, 320), L | T);
  ctWeaving1->setAutoFillBackground(true);
  setBackground(ctWeaving1, kWhite);

  gbWeavingInfo = new nxGroupBox(this);
  gbWeavingInfo->setTitle(QStringLiteral("Information"));
  place(gbWeavingInfo, QStringLiteral("gbWeavingInfo"), QRect(40, 452, 796, 483), L | T | B);
  setBold(gbWeavingInfo);

  Label21 = addLabel(gbWeavingInfo, QStringLiteral("Label21"), QStringLiteral("Headline"),
                     QRect(60, 490, 67, 20));
  whatHeadline = new QLineEdit(gbWeavingInfo);
  place(whatHeadline, QStringLiteral("whatHeadline"), QRect(139, 488, 677, 22), L | T);
  setBackground(whatHeadline, kWhite);
  setTextColor(whatHeadline, kBlack);
  Label24 = addLabel(gbWeavingInfo, QStringLiteral("Label24"), QStringLiteral("Notes"),
                     QRect(60, 522, 67, 20));
  btnAction = addButton(gbWeavingInfo, QStringLiteral("btnAction"),
                        QStringLiteral("Add to Sceneboard!"), QRect(626, 895, 190, 20), L | B);
  btnAction->setDefault(true);
  btnAction->setEnabled(false);
  whatNotes = new QTextEdit(gbWeavingInfo);
  place(whatNotes, QStringLiteral("whatNotes"), QRect(139, 522, 677, 361), L | T | B);
  textAreaDefaults(whatNotes);
  whatNotes->setAcceptRichText(true);
  setBackground(whatNotes, kWhite);
  setTextColor(whatNotes, kBlack);

  tabOrder({whatHeadline, btnAction, whatNotes});

  connect(ctWeaving1, &ctWeaving::ParentInfo, this, &WeavingPage::ctWeaving1_ParentInfo);
  connect(whatHeadline, &QLineEdit::textChanged, this, &WeavingPage::whatHeadline_TextChanged);
  connect(btnAction, &QPushButton::clicked, this, &WeavingPage::btnAction_Pressed);
  connect(whatNotes, &QTextEdit::textChanged, this, &WeavingPage::whatNotes_TextChanged);
}

#include "gui/projects/ReportPage.h"

#include "gui/controls/HtmlView.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/WindowPlace.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace WindowPlace;

ReportPage::ReportPage(QWidget* page) : QWidget(page) {
  fillParent(this, QStringLiteral("ReportPage"));

  GroupBox4 = addGroupBox(this, QStringLiteral("GroupBox4"), QStringLiteral("Your Narvex"),
                          QRect(40, 126, 798, 816), L | T | B);
  nxHTML = new HtmlView(GroupBox4);
  place(nxHTML, QStringLiteral("nxHTML"), QRect(60, 162, 758, 733), L | T | R | B);
  Button2 = addButton(GroupBox4, QStringLiteral("Button2"), QStringLiteral("Print ..."),
                      QRect(718, 907, 100, 20), R | B);

  rgNX = new RadioGroup(GroupBox4);
  place(rgNX, QStringLiteral("rgNX"), QRect(60, 907, 178, 20), L | B);
  if (auto* box = qobject_cast<QBoxLayout*>(rgNX->layout())) {
    box->setDirection(QBoxLayout::LeftToRight);
    box->setSpacing(12);
  }
  rgNX->setItems({QStringLiteral("Overview"), QStringLiteral("Details")});
  rgNX->setSelectedIndex(0);

  tabOrder({nxHTML, Button2, rgNX});
}

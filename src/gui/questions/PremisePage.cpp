/*
 * Builds a page with the writer's own premise area and a separate area for a prompt taken from the
 * model. The two are fed by different paths: load puts the stored premise into the lower area,
 * while activated has the model collect its items and then copies the resulting prompt into the
 * upper one. runOpening joins the copy strip to the prompt area, and clear empties both areas.
 */
#include "gui/questions/PremisePage.h"

#include "gui/controls/RectangleFrame.h"
#include "gui/placement/WindowPlace.h"
#include "gui/popover/ctCallAI.h"
#include "gui/text/TextAreas.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace WindowPlace;

PremisePage::PremisePage(QWidget* page) : Page(page, PageNavigation::Premise) {
  fillParent(this, QStringLiteral("PremisePage"));

  GroupBox5 = addGroupBox(this, QStringLiteral("GroupBox5"), QStringLiteral("Build the Premise"),
                          QRect(40, 126, 798, 817), L | T | B);
  Rectangle5 = new RectangleFrame(QColor(0xDF, 0xDF, 0xDF), kWhite, GroupBox5);
  place(Rectangle5, QStringLiteral("Rectangle5"), QRect(60, 155, 758, 768), L | T | B);

  taPremise =
      addTextArea(Rectangle5, QStringLiteral("taPremise"), QRect(80, 511, 718, 392), L | T | R | B);
  Label23 = addLabel(Rectangle5, QStringLiteral("Label23"),
                     QStringLiteral("Your notes: Construct your Premise"), QRect(80, 479, 291, 20));
  setBold(Label23);
  Label20 = addLabel(Rectangle5, QStringLiteral("Label20"), QStringLiteral("Generated Prompt:"),
                     QRect(80, 175, 138, 20));
  setBold(Label20);

  ctCallAIPremise = new ctCallAI(Rectangle5);
  place(ctCallAIPremise, QStringLiteral("ctCallAIPremise"), QRect(590, 175, 208, 20), L | T);
  ctCallAIPremise->html = QString();

  const QColor band(0xFE, 0xFE, 0xB9);
  Rectangle6 = new RectangleFrame(band, band, Rectangle5);
  place(Rectangle6, QStringLiteral("Rectangle6"), QRect(80, 207, 718, 260), L | T);
  taPremisePrompt =
      addTextArea(Rectangle6, QStringLiteral("taPremisePrompt"), QRect(88, 214, 702, 245), L | T);
  taPremisePrompt->setFrameShape(QFrame::NoFrame);

  tabOrder({taPremise, taPremisePrompt});
}

void PremisePage::runOpening() { ctCallAIPremise_Opening(); }

// Gives the strip the area instead of its text, so the prompt that activated writes later needs no
// second hand-over.
void PremisePage::ctCallAIPremise_Opening() { ctCallAIPremise->ta = taPremisePrompt; }

void PremisePage::clear(bool /*forOpen*/) {
  for (QPlainTextEdit* t : {taPremise, taPremisePrompt}) TextAreas::setPlainText(t, QString());
}

bool PremisePage::load(const ProjectStore::ProjectRecord* record) {
  // Without a record the premise stays as it is and the load still counts as successful.
  if (record) TextAreas::setPlainText(taPremise, record->text(QStringLiteral("Premise")));
  return true;
}

void PremisePage::activated() {
  if (!Globals::nx) return;
  // The items are collected before PremisePrompt is read; in the other order the area could show a
  // prompt that lags behind the answers.
  Globals::nx->Premise.CollectItems();
  TextAreas::setPlainText(taPremisePrompt, Globals::nx->Premise.PremisePrompt);
}

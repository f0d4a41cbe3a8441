/*
 * Implements a button that shows itself only while the current answers lead to story examples.
 * CheckPattern runs the lookup and sets caption and visibility; a press then opens a popover with
 * the results that lookup left in m_lookup, without searching again.
 */
#include "gui/questions/nxBtnStoryExamples.h"

#include "core/app/Globals.h"
#include "gui/popover/Popover.h"
#include "gui/questions/wPopoverStoryExamples.h"

nxBtnStoryExamples::nxBtnStoryExamples(QWidget* parent) : QPushButton(parent) {
  setText(QStringLiteral("Story examples ..."));
  resize(180, 20);
  connect(this, &QPushButton::clicked, this, &nxBtnStoryExamples::nxBtnStoryExamples_Pressed);
}

bool nxBtnStoryExamples::followsThroughline() const {
  // The lookup mode hangs on the object name, ignoring case, so the name must be set before
  // CheckPattern or dbGetExamples is called.
  return objectName().compare(QLatin1String("btnExamplesTL"), Qt::CaseInsensitive) == 0;
}

void nxBtnStoryExamples::dbGetExamples(qint64 row) {
  m_lookup.dbGetExamples(row, followsThroughline());
}

void nxBtnStoryExamples::CheckPattern(std::span<const QVariant> answers, qint64 row) {
  // An incomplete set of answers hides the button without a lookup, leaving the earlier results in
  // m_lookup.
  if (!StoryExamples::allAnswered(answers)) {
    setVisible(false);
    return;
  }
  if (m_lookup.CheckPattern(answers, row, followsThroughline())) {
    setText(m_lookup.caption());
    setVisible(true);
  } else {
    setVisible(false);
  }
}

void nxBtnStoryExamples::nxBtnStoryExamples_Pressed() {
  if (m_lookup.arrResults.isEmpty()) {
    Globals::MsgBox(QStringLiteral("No story examples found!"),
                    QStringLiteral("Please try a different combination."));
    return;
  }
  auto* popover = new wPopoverStoryExamples(window());
  connect(popover, &wPopoverStoryExamples::NarvexAdopted, this, &nxBtnStoryExamples::NarvexAdopted);
  popover->showPopover(this, PopoverPlacements::Throughlines.facing,
                       {QList<QWidget*>{this} + m_keepInView, {}});
  popover->DisplayStories(m_lookup.arrResults);
}

/*
 * Answers the model's questions from the main window's live controls and keeps no copy of their
 * values. The constructor registers the object with NarvexView, through which the model reaches
 * it. Controls of later pages may not stand yet, so a missing window, control or index yields an
 * empty answer or -1.
 */
#include "gui/mainwindow/MainWindowView.h"

#include "gui/mainwindow/wStart.h"

#include "gui/controls/SegmentedButton.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/text/TextAreas.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {
SegmentChoice choiceOf(const SegmentedButton* button) {
  SegmentChoice choice;
  if (!button) return choice;
  for (int i = 0; i < button->segmentCount(); ++i) choice.captions << button->segmentCaption(i);
  choice.selected = button->selectedIndex();
  return choice;
}

// Four buttons to a group: 3 passes, while -1 and 4 give an empty choice.
bool inRange(int k) { return k >= 0 && k < 4; }
}  // namespace

MainWindowView::MainWindowView(wStart* window) : m_window(window) { NarvexView::install(this); }

MainWindowView::~MainWindowView() {
  // Another view may have been installed since; that one stays.
  if (NarvexView::current() == this) NarvexView::install(nullptr);
}

QString MainWindowView::premiseText() const {
  return m_window && m_window->taPremise ? TextAreas::plainText(m_window->taPremise) : QString();
}

QString MainWindowView::storyDataText(int index) const {
  if (!m_window) return {};
  // These fields are made before this view, unlike those of later pages, hence no null checks.
  switch (index) {
    case 0:
      return m_window->StoryTitle->text();
    case 1:
      return m_window->StoryIdea->text();
    case 2:
      return m_window->MainCharacter->text();
    case 3:
      return m_window->ImpactCharacter->text();
    default:
      return {};
  }
}

SegmentChoice MainWindowView::mainCharacterAnswer(int k) const {
  return m_window && inRange(k) ? choiceOf(m_window->sbtnMainCharacter[k]) : SegmentChoice{};
}

SegmentChoice MainWindowView::plotAnswer(int k) const {
  return m_window && inRange(k) ? choiceOf(m_window->sbtnPlot[k]) : SegmentChoice{};
}

SegmentChoice MainWindowView::throughlineLevel(int k) const {
  return m_window && inRange(k) ? choiceOf(m_window->sbtnOverall[k]) : SegmentChoice{};
}

// -1 stands both for no chooser yet and for no row chosen.
int MainWindowView::throughlineRow() const {
  return m_window && m_window->popThroughline ? m_window->popThroughline->currentIndex() : -1;
}

void MainWindowView::selectThroughlineRow(int row) {
  // The window takes popThroughline from throughlinesPage, so a chooser implies its page.
  if (!m_window || !m_window->popThroughline) return;
  QComboBox* chooser = m_window->popThroughline;
  // -1 is let through and clears the choice; with four rows, 4 is ignored.
  if (row < -1 || row >= chooser->count()) return;
  // The chooser reports only a change; the same row still puts its throughline back.
  if (chooser->currentIndex() == row)
    m_window->throughlinesPage->popThroughline_SelectionChanged();
  else
    chooser->setCurrentIndex(row);
}

#pragma once

#include "gui/popover/Popover.h"

#include <QString>
#include <QVariantList>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// The story-example popover: the examples that match the user's answers, the picked
// one's synopsis, a link to its analysis page and the adoption of its complete narvex.
// It keeps its own copy of the list it was opened with, so row r stays element r + 1 of
// that list while the button behind it is checked again.
class wPopoverStoryExamples final : public Popover {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wPopoverStoryExamples)
public:
  explicit wPopoverStoryExamples(QWidget* parent = nullptr);

  // Fills the popover from a result list: element 0 the caption, then one record per
  // example ("id", "Caption", "Synopsis", "URL"). No row is selected afterwards.
  void DisplayStories(const QVariantList& results);

  QFrame* Rectangle1 = nullptr;
  QTreeWidget* lbStories = nullptr;
  QPlainTextEdit* taSynopsis = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblLinkTheory = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* lblCaption = nullptr;
  QPushButton* copyButton() const { return btnCopyNX; }
  // The picked story's analysis page; empty while no row is picked.
  QString theoryAddress() const { return URLTheory; }

signals:
  // The adoption wrote (or tried to write) the stored project: reload it.
  void NarvexAdopted();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void lbStories_SelectionChanged();
  bool lblLinkTheory_MouseDown(int x, int y);
  void btnCopyNX_Pressed();
  void fitCaption();

  QPushButton* btnCopyNX = nullptr;
  QString URLTheory;
  QString m_detailPath;
  QVariantList arrStories;
};

#pragma once

#include "core/pages/HelpRequest.h"

#include <QString>
#include <QWidget>

namespace ProjectStore {
struct ProjectRecord;
}

// What every page of the main window's tab panel is to the window: its help key, its help
// requests, and its share of emptying the window, opening a project and being shown. The
// window keeps its pages in tab order and hands each the same work in that order, so a
// control added to a page is emptied, loaded and shown by that page alone.
//
// A page and the panels on it ask for help only through helpRequested, which the window
// connects once to its help panel; a page on its own (as in tests) asks into the void.
class Page : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(Page)
public:
  // index: the page's place among the tabs (PageNavigation::Page).
  Page(QWidget* parent, int index);

  int pageIndex() const { return m_index; }

  // Back to no open project: the page's controls empty, the model untouched; writes
  // nothing. forOpen: a load follows at once.
  virtual void clear(bool forOpen);
  // Shows the stored project just opened. record is null when its row could not be read;
  // the page then keeps what the emptying left. False when a read of the page's own was
  // stopped by another program's lock: the project is then not opened at all (the window
  // empties the pages again and opens it once reads get through).
  virtual bool load(const ProjectStore::ProjectRecord* record);
  // The page has been brought to the front: loads what it shows only then.
  virtual void activated();
  // The page's own help: what the page shows is brought up to date first, then its help
  // text is asked for (not while a QuietHelp lives).
  void showHelp();
  // The Dictionary key of the page's help text.
  virtual QString helpKey() const;

  // While one lives, the pages send neither their own help nor the help that replaying
  // stored choices asks for; what the writer presses still shows its help. Guards nest:
  // the help is shown again when the last one ends.
  class QuietHelp final {
  public:
    QuietHelp();
    ~QuietHelp();
    QuietHelp(const QuietHelp&) = delete;
    QuietHelp& operator=(const QuietHelp&) = delete;
  };
  // False while a QuietHelp lives.
  static bool DisplayHelp();

signals:
  void helpRequested(const HelpRequestPtr& request);

protected:
  // Sends the request on; one that goes with no press of the writer (quietable) is
  // dropped while a QuietHelp lives.
  void requestHelp(const HelpRequestPtr& request, bool quietable = false);
  // Brings what the page shows up to date before its help is shown.
  virtual void refreshForHelp() {}

private:
  int m_index = 0;
};

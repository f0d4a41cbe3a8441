#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class PageScroll;
class QShortcut;
class QToolButton;
class TabPanel;

// How the main window's content gives way on a screen with less room than the window's
// least size. Narrower than the pages and the help panel at its least width need side by
// side, the help panel folds away: a slim strip at the right edge takes its place, and a
// press on the strip shows the help over the pages (under their tabs) until the next press or
// Escape. Shown over the pages, the help takes the keys, which would go unseen into the fields
// it hides: none of those takes them while it shows (Tab walks the help, a press on a tab
// shows another page's help), and folded away again it gives them back to where they were.
// Lower than the least height, every tab panel on the pages holds its pages whole, so that
// a page scrolls as one instead of a tab panel on it scrolling too. With the room for the
// least size nothing changes.
class CompactLayout final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CompactLayout)
public:
  // content holds the window's controls at their design places; help is the help panel and
  // pages the main tab panel on it. The help panel folds away while it would be narrower
  // than leastHelp; the tab panels hold their pages whole while the content is lower than
  // leastHeight.
  CompactLayout(PageScroll* content, QWidget* help, TabPanel* pages, int leastHelp,
                int leastHeight);

  // Applies the rule again, for tab panels made on the pages since.
  void update();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void apply(QSize room);
  void placeHelp();
  // Whether the help shown over the pages hides the widget.
  bool covered(const QWidget* w) const;
  // The first widget of the help that takes the keys by Tab.
  QWidget* firstOfHelp() const;
  void keepKeys(QWidget* old, QWidget* now);
  void takeKeys();
  void giveKeysBack();

  PageScroll* m_content = nullptr;
  QWidget* m_help = nullptr;
  TabPanel* m_pages = nullptr;
  QToolButton* m_strip = nullptr;
  QShortcut* m_escape = nullptr;
  // The widget that had the keys when the help was shown over the pages.
  QPointer<QWidget> m_keysFrom;
  int m_leastHelp = 0;
  int m_leastHeight = 0;
  // The help panel's design place, and its distances to the right and bottom edges.
  QRect m_helpPlace;
  int m_helpRight = 0;
  int m_helpBottom = 0;
  bool m_narrow = false;
  bool m_short = false;
  // Whether the help shows over the pages.
  bool m_over = false;
};

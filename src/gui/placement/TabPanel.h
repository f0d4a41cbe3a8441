#pragma once

#include <QStringList>
#include <QTabWidget>

// A tab panel whose pages are placed in window coordinates like every other control:
// each page knows its window origin and has its design size as soon as it exists, so
// controls can be placed on it and locked to its edges before the window is shown.
// Each page lies in a PageScroll: in less room than its controls need, it scrolls.
class TabPanel final : public QTabWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TabPanel)
public:
  explicit TabPanel(QWidget* parent);

  // Adds one empty page per caption. Place the panel first.
  void addPages(const QStringList& captions);
  // The page with this index, on which its controls are placed (nullptr outside).
  QWidget* page(int index) const;
  // The area of the pages, in the panel's own coordinates, at its present size.
  QRect pageRect() const;

  // While set, the panel's least size holds each of its pages whole, so that its pages
  // never scroll: a panel on a page that scrolls itself lets that page scroll instead.
  void setHoldsPagesWhole(bool whole);
  bool holdsPagesWhole() const { return m_whole; }
  QSize minimumSizeHint() const override;

private:
  bool m_whole = false;
};

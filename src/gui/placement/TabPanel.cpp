#include "gui/placement/TabPanel.h"

#include "gui/placement/Anchors.h"
#include "gui/placement/PageScroll.h"
#include "gui/placement/WindowPlace.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {
// The application's style with tabs as compact as the platform's normal-size tabs, so
// that ten captions fit the main panel.
class CompactTabStyle final : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? value / 2 : value;
  }
};
}  // namespace

TabPanel::TabPanel(QWidget* parent) : QTabWidget(parent) {
  auto* compact = new CompactTabStyle(QApplication::style()->name());
  // Owned by the panel, so it outlives the tab bar that uses it.
  compact->setParent(this);
  tabBar()->setStyle(compact);
}

void TabPanel::addPages(const QStringList& captions) {
  for (const QString& caption : captions) {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("page%1").arg(count()));
    auto* scroll = new PageScroll(page);
    scroll->setObjectName(QStringLiteral("page%1Scroll").arg(count()));
    addTab(scroll, caption);
  }
  // The tab widget lays its pages out only once it is shown; give them their place now.
  const QRect area = pageRect();
  const QPoint panelOrigin = WindowPlace::origin(this);
  for (int i = 0; i < count(); ++i) {
    auto* scroll = qobject_cast<PageScroll*>(widget(i));
    if (!scroll) continue;
    scroll->resizeBoth(area.size());
    WindowPlace::setOrigin(scroll, panelOrigin + area.topLeft());
    WindowPlace::setOrigin(scroll->widget(), panelOrigin + area.topLeft());
  }
}

QWidget* TabPanel::page(int index) const {
  const auto* scroll = qobject_cast<const PageScroll*>(widget(index));
  return scroll ? scroll->widget() : widget(index);
}

QRect TabPanel::pageRect() const {
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

void TabPanel::setHoldsPagesWhole(bool whole) {
  if (whole == m_whole) return;
  m_whole = whole;
  updateGeometry();
}

QSize TabPanel::minimumSizeHint() const {
  const QSize hint = QTabWidget::minimumSizeHint();
  if (!m_whole) return hint;
  // The tab bar and the frame around the pages, as they are at the panel's present size.
  const QSize around = size() - pageRect().size();
  QSize pages;
  for (int i = 0; i < count(); ++i) pages = pages.expandedTo(Anchors::leastSize(page(i)));
  return hint.expandedTo(pages + around);
}

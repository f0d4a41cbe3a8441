#pragma once

#include "gui/popover/Popover.h"

#include <QString>

#include <functional>

class HtmlView;
class ctCallAI;

// A popover that shows one page in its web view: the prompt popover wSPJInfo (with the
// copy strip) and the plain wPopover. 600 x 400 unless the opener sets the height.
class PagePopover : public Popover {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PagePopover)
public:
  // The page last assigned; assigning shows it through a new file (and hands it to the
  // copy strip).
  QString html() const { return mhtml; }
  void setHtml(const QString& page);

  // The opener's height; the strip keeps to the bottom edge, the view stretches.
  void setHeight(int height) { resize(width(), height); }

  HtmlView* viewer = nullptr;

protected:
  PagePopover(QWidget* parent, int viewerHeight);
  // Made narrower than the strip's design place allows (beside what it must not cover), the
  // popover keeps the strip whole at its left edge.
  void resizeEvent(QResizeEvent* event) override;
  ctCallAI* m_strip = nullptr;

private:
  QString mhtml;
};

// Shows a page the way every opener does: a new popover, its height when the opener sets
// one, the opener's closing handler, anchored beside the pressed control (clear of the
// widgets the opener names, see Popover::showPopover), then the page.
template <class W>
W* openPagePopover(QWidget* anchor, PopoverPlacement placement, const QString& page,
                   const std::function<void()>& onClosing = {},
                   const Popover::KeepClear& keepClear = {}) {
  auto* popover = new W(anchor ? anchor->window() : nullptr);
  if (placement.height > 0) popover->setHeight(placement.height);
  if (onClosing)
    QObject::connect(popover, &Popover::Closing, anchor ? static_cast<QObject*>(anchor) : popover,
                     onClosing);
  popover->showPopover(anchor, placement.facing, keepClear);
  popover->setHtml(page);
  return popover;
}

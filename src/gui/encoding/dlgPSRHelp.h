#pragma once

#include "gui/popover/Popover.h"

#include <QDialog>

class CloseMark;
class HtmlView;

// The help window on choosing an act's inner perspective: a page and an "X" that closes it.
// It has no title bar and deletes itself when closed.
class dlgPSRHelp final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dlgPSRHelp)
public:
  explicit dlgPSRHelp(QWidget* parent = nullptr);

  // The page; setting it shows it through a new file.
  QString html() const { return mhtml; }
  void setHtml(const QString& page);

  CloseMark* Label2 = nullptr;
  HtmlView* viewer = nullptr;

  // "X": closes the window. Returns false.
  bool Label2_MouseDown();

  // Builds the help page for a throughline (1 to 4), its domain (1 to 4, 0 for none) and the
  // selected signpost caption (empty when none is selected) and shows it in a new window,
  // 720 by 600 where the screen has room, beside the button pressed as a popover stands,
  // clear of what keepClear names (Popover::placeWindow), without waiting.
  static dlgPSRHelp* showFor(QWidget* button, int throughline, int domain, const QString& signpost,
                             const Popover::KeepClear& keepClear = {});

private:
  QString mhtml;
};

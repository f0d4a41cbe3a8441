#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

// Builds the main window's later pages (those after Story Data) in stages, so that the
// window can show before all of them stand: all at once, one per turn of the event loop,
// or right after the window's first paint. Until they stand, the first key, button, wheel
// or drop anywhere in the application builds them before it is handled.
//
// The window says how: prepare runs before the pages are built all at once (the openings
// that the pages' building needs, idempotent), makePage(tab) builds the page of one tab,
// and complete runs once, when every page stands.
class PageBuilder final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PageBuilder)
public:
  PageBuilder(QWidget* window, std::function<void()> prepare, std::function<void(int)> makePage,
              std::function<void()> complete);
  ~PageBuilder() override;

  // True once every page stands and complete has run.
  bool isDone() const { return m_done; }
  // Builds every missing page now and completes; nothing while that runs already.
  void buildAll();
  // Builds the next missing page on a later turn of the event loop, and so on until all
  // stand and the building completes.
  void buildStepwise();
  // Builds the missing pages on the turn after the window's next paint, or after a second
  // without one (a minimised window); the first input builds them at once.
  void buildAfterFirstPaint();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Builds the next missing page; false when none was missing.
  bool buildNext();
  void guardInput(bool on);

  QWidget* m_window = nullptr;
  std::function<void()> m_prepare;
  std::function<void(int)> m_makePage;
  std::function<void()> m_complete;
  // How many of the later pages have been built; they are built in a fixed order.
  int m_made = 0;
  bool m_done = false;
  bool m_building = false;
  bool m_stepping = false;
  // Set by buildAfterFirstPaint(): the window's next paint starts the building.
  bool m_afterPaint = false;
  std::unique_ptr<QObject> m_inputGuard;
};

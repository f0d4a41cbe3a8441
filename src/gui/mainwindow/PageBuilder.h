#pragma once

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

// Builds the main window's later pages (those after Story Data) in stages, so that the
// window can show before all of them stand: all at once, one per turn of the event loop,
// or in the writer's pauses once the window is painted. The event loop takes keys and clicks
// between two pages; whatever needs the later pages (a page chosen, a project opened, a button
// of the window) builds the missing ones first (buildAll), the window's handlers see to that.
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
  // Builds the missing pages once the window has painted (or after a second without a paint,
  // a minimised window), one per turn of the event loop while the writer leaves the keyboard
  // and the mouse alone: a key, a press or a turn of the wheel puts the next page off until
  // the writer has paused for a moment (kPauseMs), so that the first keys of a quick writer,
  // and each key after, find the window free.
  void buildAfterFirstPaint();
  // How long the writer pauses before the next page is built (see buildAfterFirstPaint).
  static constexpr int kPauseMs = 300;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Builds the next missing page; false when none was missing.
  bool buildNext();
  // From the window's first paint on: the pages come in the writer's pauses.
  void buildInPauses();
  // One page of those built in the pauses, and the wait for the next.
  void pauseEnded();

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
  // Runs while the pages are built in the writer's pauses: each input restarts it.
  QTimer* m_pause = nullptr;
};

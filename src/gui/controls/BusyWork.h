#pragma once

#include "core/app/Busy.h"

#include <QPointer>
#include <QString>

class QDialog;
class QWidget;

// The display of the long work of one command of a window (see core/app/Busy.h), for as
// long as it lives: from the work's first step on, a busy pointer and a small modal dialog
// over the window that says what the work does; at each step the windows are painted anew.
// The dialog offers no cancel and cannot be closed: it goes when the command ends. While it
// shows, the windows take no input: a click or a key given meanwhile is dropped, so that no
// command starts a second time; timers wait until the work is done. Work within work shows
// in the outer display.
class BusyWork final : public Busy::Display {
public:
  // window: the window whose command works; the dialog shows over it.
  explicit BusyWork(QWidget* window);
  ~BusyWork() override;
  BusyWork(const BusyWork&) = delete;
  BusyWork& operator=(const BusyWork&) = delete;

  void step(const QString& what) override;
  void stepAside() override;

private:
  // Paints what is due and drops the input given meanwhile, without running timers.
  void paint();
  QWidget* m_window = nullptr;
  // The display of the work this work runs within; this one is installed only without one.
  Busy::Display* m_previous = nullptr;
  QPointer<QDialog> m_dialog;
  bool m_busyPointer = false;
  // The window had the keys when the dialog showed: they go back to it at the end.
  bool m_keysBack = false;
};

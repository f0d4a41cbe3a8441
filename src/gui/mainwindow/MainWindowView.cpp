#include "gui/mainwindow/MainWindowView.h"

#include "gui/mainwindow/wStart.h"

#include <QPlainTextEdit>

MainWindowView::MainWindowView(wStart* window) : m_window(window) { NarvexView::install(this); }

MainWindowView::~MainWindowView() {
  if (NarvexView::current() == this) NarvexView::install(nullptr);
}

QString MainWindowView::premiseText() const {
  return m_window && m_window->taPremise ? m_window->taPremise->toPlainText() : QString();
}

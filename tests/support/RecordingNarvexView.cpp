#include "support/RecordingNarvexView.h"

RecordingNarvexView::RecordingNarvexView() : m_previous(NarvexView::current()) {
  NarvexView::install(this);
}

RecordingNarvexView::~RecordingNarvexView() { NarvexView::install(m_previous); }

QString RecordingNarvexView::premiseText() const { return premise; }

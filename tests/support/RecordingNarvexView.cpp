/*
 * Stands in for the window in tests: the model's questions are answered from public fields that a
 * test fills. Construction swaps the installed view and destruction puts the earlier one back, so
 * nested instances must end in reverse order.
 */
#include "support/RecordingNarvexView.h"

namespace {
template <typename Array>
auto at(const Array& array, int index) -> typename Array::value_type {
  // The sign is tested before the cast, since -1 as std::size_t would be a huge number.
  return index >= 0 && std::size_t(index) < array.size() ? array[std::size_t(index)]
                                                         : typename Array::value_type();
}
}  // namespace

RecordingNarvexView::RecordingNarvexView() : m_previous(NarvexView::current()) {
  NarvexView::install(this);
}

RecordingNarvexView::~RecordingNarvexView() { NarvexView::install(m_previous); }

QString RecordingNarvexView::premiseText() const { return premise; }

QString RecordingNarvexView::storyDataText(int index) const { return at(storyData, index); }

SegmentChoice RecordingNarvexView::mainCharacterAnswer(int k) const { return at(mainCharacter, k); }

SegmentChoice RecordingNarvexView::plotAnswer(int k) const { return at(plot, k); }

SegmentChoice RecordingNarvexView::throughlineLevel(int k) const {
  // A row outside 0 to 3 gives an array of default answers, so the outer lookup cannot fail
  // either.
  return at(at(throughlines, row), k);
}

int RecordingNarvexView::throughlineRow() const { return row; }

void RecordingNarvexView::selectThroughlineRow(int newRow) {
  row = newRow;
  selectedRows << newRow;
}

void RecordingNarvexView::setLevel(int throughline, int k, const QStringList& captions,
                                   int selected) {
  // Indexes directly, without the fallback of at(): both indexes must be 0 to 3.
  throughlines[std::size_t(throughline)][std::size_t(k)] = {captions, selected};
}

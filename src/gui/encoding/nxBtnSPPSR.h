#pragma once

#include "gui/controls/SegmentedButton.h"

// The four-segment button of an act card: the signpost button (named "sbtnSignposts") or the
// plot-sequence button. It knows the catalogue column of its throughline's questions and
// builds the question page of a pressed segment; the act card handles the presses.
class nxBtnSPPSR final : public SegmentedButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxBtnSPPSR)
public:
  explicit nxBtnSPPSR(QWidget* parent = nullptr);

  // "QMC", "QOS", "QIC" or "QRS"; the act card sets it with its throughline.
  QString fldThroughline;

  // Puts back the placeholder captions "Select", "domain", "and", "concern", selects no
  // segment and disables the button.
  void ClearCaption();
  // The question page of a segment: caption is the segment's caption (cut at its "*" here as
  // well), table "StoryConcern" or "StoryIssue", actCaption the act's tab caption and actText
  // its description. Empty after a failed lookup (reported).
  QString ShowPopupInfo(const QString& caption, const QString& table, const QString& actCaption,
                        const QString& actText);
};

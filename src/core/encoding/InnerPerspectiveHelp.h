#pragma once

#include <QString>

// The help page on choosing an act's inner perspective: from whose perspective the chosen
// signpost is explored, and what the four domains mean.
namespace InnerPerspectiveHelp {
// The question: "Your Overall Story characters are doing a certain Activity. From the
// perspective of the Overall Story characters: How would the Signpost 'X' be explored?".
// domain is the throughline's domain 1 to 4 (anything else adds no state); signpost is the
// segment caption (cut at its "*"), or empty when no signpost is selected.
QString question(int throughline, int domain, const QString& signpost);
// The whole page with the caption "Choose the inner perspective".
QString page(int throughline, int domain, const QString& signpost);
}  // namespace InnerPerspectiveHelp

#pragma once

#include <QString>
#include <QStringView>
#include <Qt>

class QFontMetrics;

// A one-line value (a title, a headline, a name) shown in a space of its own width: a list
// cell, the caption line, a message. Such a value runs to a million characters, and the
// toolkit lays out the whole of a text it is given before it can cut it to the space, which
// takes seconds; so a place that shows one gives the toolkit only the start that the space
// can show. The value itself, as stored, is never changed.
namespace OneLine {
// Ends a value that is shown cut.
inline constexpr QChar kEllipsis{0x2026};

// The direction a text reads in: that of its first letter of a script with one (right to
// left for Arabic or Hebrew), left to right when it has none. Its run of words is laid out
// that way, and a value cut at its end shows the ellipsis on that side.
Qt::LayoutDirection direction(QStringView text);

// The start of the value that a space width pixels wide can show, with "…" where it is cut:
// at most four characters (code units) for each pixel, since no character a space shows is
// narrower than a pixel and few take more than four code units, cut between two characters
// as the reader sees them. A value within that is returned whole; the toolkit cuts what it
// is given to the space itself.
QString start(const QString& value, int width);

// The value as a space width pixels wide shows it in the font of metrics: whole when it
// fits, else its longest start that fits with "…" after it, cut between two characters as
// the reader sees them.
QString fitted(const QString& value, const QFontMetrics& metrics, int width);
}  // namespace OneLine

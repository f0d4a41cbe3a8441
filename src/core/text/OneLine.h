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
// Put around a right-to-left value (a right-to-left isolate and its end), they set it apart
// from the text around it: it reads in its own direction, its digits and punctuation where
// they were typed, whatever stands before and after it.
inline constexpr QChar kRightToLeftIsolate{0x2067};
inline constexpr QChar kIsolateEnd{0x2069};

// The direction a text reads in: that of its first letter of a script with one (right to
// left for Arabic or Hebrew), left to right when it has none. Its run of words is laid out
// that way, and a value cut at its end shows the ellipsis on that side.
Qt::LayoutDirection direction(QStringView text);

// The value whole when it is at most most characters (code units) long, else its longest
// start within that, cut between two characters as the reader sees them, with "…" after it.
QString cut(const QString& value, qsizetype most);

// The value set apart from the text it stands in: a right-to-left value between
// kRightToLeftIsolate and kIsolateEnd, a left-to-right one as it is, since the texts around
// it read left to right as well.
QString isolated(const QString& value);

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

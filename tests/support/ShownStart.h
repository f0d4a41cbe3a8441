#pragma once

#include <QString>

namespace ShownStart {
// Empty when shown is what a room that takes at most `most` characters shows of value: the
// value itself, or a start of it cut between two characters as the reader sees them and
// ended with the ellipsis; else what is wrong.
QString wrong(const QString& shown, const QString& value, qsizetype most);
}  // namespace ShownStart

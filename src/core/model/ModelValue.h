#pragma once

#include <QString>
#include <QVariant>

// An entry of the model's arrays: nothing (an invalid QVariant), a text, a 64-bit integer
// or, in Narvex::Signposts, a list of texts.
namespace ModelValue {
// Nothing gives the empty text, an integer its decimal digits, a text itself and a list
// its texts joined by "-".
QString textForm(const QVariant& value);
// Nothing gives 0, an integer itself, a text holding a decimal integer that integer;
// anything else 0.
qint64 intValue(const QVariant& value);
// True when the entry holds nothing.
bool isNothing(const QVariant& value);
}  // namespace ModelValue

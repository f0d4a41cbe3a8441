#pragma once

#include <QString>

// A table or column name as an SQL identifier: in double quotes, inner quotes doubled.
// Names that reach a statement's text still come from fixed lists only; quoting keeps a
// listed name with an unusual spelling (a keyword such as "order") a name.
QString quoteIdentifier(const QString& name);

#pragma once

#include "core/app/OpResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

// The INSERT statements of the export file: written one per row, and read back by a
// strict parser that accepts exactly the form written and nothing else. Nothing read
// here is ever handed to the SQL engine as statement text.
namespace InsertStatement {
// A row: its columns in the row's order with their values.
using Row = QList<QPair<QString, QVariant>>;

// The platform's native line end, written after every statement.
QString lineEnd();

// INSERT INTO "table" ("c1", "c2") VALUES (v1, v2); plus the line end. A number in the
// column "id" is written as NULL; a double keeps its round-trip precision; a text is
// quoted with its single quotes doubled; a name's double quotes are doubled.
QString write(const QString& table, const Row& row);

// A table or column name between double quotes, its own double quotes doubled.
QString quotedName(const QString& name);

// The form of one value: NULL, a bare number or a quoted text.
QString literal(const QVariant& value);

struct Parsed {
  QString table;
  QStringList columns;
  QVariantList values;  // invalid (NULL), qint64, double or QString
};

// Parses a sequence of statements of the written form, each ended by LF or CRLF (the
// last may lack it). A failure with a short reason on anything else; out then holds the
// statements parsed before the fault.
OpResult parse(QStringView text, QList<Parsed>& out);
}  // namespace InsertStatement

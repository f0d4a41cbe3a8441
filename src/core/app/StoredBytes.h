#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class Db;

// The size in bytes of the text or blob stored in the column of the table's row (its rowid),
// with its first startBytes bytes (fewer when it is shorter) in start when asked for. The
// size comes from the row's record: the value beyond that start is not read, so that the
// pages of a long text are neither read nor decrypted. -1 when the row holds no text or blob
// there, or cannot be read. table and column are names as the schema spells them, unquoted,
// from a fixed list.
qint64 storedBytes(Db& db, const QString& table, const QString& column, qint64 rowid,
                   QByteArray* start = nullptr, qint64 startBytes = 0);

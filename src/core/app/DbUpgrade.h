#pragma once

#include "core/app/OpResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Brings an older story database file to the shipped schema without ever touching the
// user's file before the new one is complete: a fresh copy of the shipped file is made
// beside it, the old file is attached with the same key, every project row (ids kept,
// the id sequences carried) and every catalogue text the user can edit is copied over,
// the version is set, the old file is kept as a dated backup, and the new file is moved
// into place by an atomic rename.
namespace DbUpgrade {
// On failure the file at path is left as it was and the result tells why.
OpResult upgrade(const QString& path, const QString& shippedFile, const QByteArray& key);

// Where the backup of path taken at when goes (same folder, date and time in the name).
QString backupPath(const QString& path, const QDateTime& when);

// Copies source to target through a temporary file beside target and an atomic rename;
// the copy is readable and writable by its owner. When anything fails, target is
// unchanged and the result tells why.
OpResult copyInto(const QString& source, const QString& target);
}  // namespace DbUpgrade

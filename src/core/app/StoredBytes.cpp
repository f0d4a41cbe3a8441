/*
 * Opens a read-only blob handle on one value, takes its size from the handle and copies at most
 * the requested start.
 */
#include "core/app/StoredBytes.h"

#include "core/app/Db.h"

#include <sqlite3.h>

#include <algorithm>

qint64 storedBytes(Db& db, const QString& table, const QString& column, qint64 rowid,
                   QByteArray* start, qint64 startBytes) {
  if (start) start->clear();
  sqlite3* handle = db.handle();
  if (!handle) return -1;
  // A handle on a stored value reads its row's record alone: the value's size is told there.
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(handle, "main", table.toUtf8().constData(), column.toUtf8().constData(),
                        rowid, 0, &blob) != SQLITE_OK) {
    // A failed open leaves a null handle, and closing null is a no-op.
    sqlite3_blob_close(blob);
    return -1;
  }
  const qint64 bytes = sqlite3_blob_bytes(blob);
  if (start && startBytes > 0 && bytes > 0) {
    // Of 5000 stored bytes with 100 asked for, 100 are read; of 40, all 40.
    start->resize(qsizetype(std::min(bytes, startBytes)));
    // A failed read empties start, yet the size is still returned.
    if (sqlite3_blob_read(blob, start->data(), int(start->size()), 0) != SQLITE_OK) start->clear();
  }
  sqlite3_blob_close(blob);
  return bytes;
}

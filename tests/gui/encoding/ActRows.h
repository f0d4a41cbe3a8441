#pragma once

// A story's encoding rows (table StoryDevelopment), written and read straight in the
// database, for the tests of the Encoding page.
#include "core/app/Db.h"
#include "core/app/Globals.h"

#include <QString>
#include <QVariant>

namespace ActRows {

// Stores the encoding row of one throughline of the story; its id, 0 when it failed.
inline qint64 store(qint64 story, int throughline, const QString& signposts, int domain,
                    const QString& concerns) {
  Query q = Globals::db->query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, spPattern, "
                     "joDomainIDX, joPSRPattern) VALUES (?, ?, ?, ?, ?)"),
      {story, throughline, signposts, domain, concerns});
  return q.exec() ? Globals::db->lastInsertId() : 0;
}

// One column of a row; the column comes from the test's own fixed names.
inline QVariant stored(qint64 id, const char* column) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE id=?").arg(QLatin1String(column)),
      {id});
  return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

}  // namespace ActRows

#include "EncDecDB.h"

#include "Db.h"
#include "Globals.h"

void EncDecDB::dbConnect() {
  Globals::db = std::make_unique<Db>();
  Globals::db->exec(QStringLiteral("PRAGMA FOREIGN_KEYS = OFF;"));
}

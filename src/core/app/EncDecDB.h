#pragma once

#include <QString>

// The life cycle of the local story database file: locate, install, open, check.
class EncDecDB final {
public:
  // Makes Globals::db and opens the local database.
  static void dbConnect();
};

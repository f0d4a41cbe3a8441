#pragma once

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/ThroughlineConstruction.h"
#include "support/TestEnv.h"

#include <QStringList>

// The shipped database (read only) as Globals::db and a fresh Globals::nx, for one test
// function.
struct ShippedCatalogue {
  bool ok = false;

  ShippedCatalogue() {
    Globals::db = TestEnv::openShippedDb();
    ok = Globals::db != nullptr;
    Globals::nx = std::make_unique<Narvex>();
  }
  ~ShippedCatalogue() {
    Db::failNthStatement(0);
    Globals::db.reset();
    Globals::nx.reset();
  }
  ShippedCatalogue(const ShippedCatalogue&) = delete;
  ShippedCatalogue& operator=(const ShippedCatalogue&) = delete;

  // The captions of a level under its parent, in position order; none when the lookup fails.
  static QStringList level(int k, const QString& parent = {}) {
    QStringList captions;
    if (!ThroughlineConstruction::levelCaptions(*Globals::db, k, parent, captions)) return {};
    return captions;
  }
};

/*
 * Reads the order off a pattern canvas, looks it up in the open database and shows the resulting
 * page in a popover.
 */
#include "gui/encoding/ActProgressionPopover.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/encoding/ActProgression.h"
#include "gui/encoding/BSPattern.h"
#include "gui/popover/wPopover.h"

wPopover* ActProgressionPopover::show(BSPattern* canvas, int throughline,
                                      const Popover::KeepClear& keepClear) {
  const QString order = canvas ? canvas->pattern() : QString();
  // Stays as default-built when no database is open: the error is reported, and the popover still
  // opens for the order.
  ActProgression::Lookup found;
  if (Globals::db)
    found = ActProgression::lookup(*Globals::db, order, throughline);
  else
    reportQueryError(QStringLiteral("database is not open"));
  return openPagePopover<wPopover>(canvas, PopoverPlacements::ActPattern,
                                   ActProgression::page(order, found), {}, keepClear);
}

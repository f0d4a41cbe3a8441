/*
 * Supplies a fixed table description: the table StorySGNarrative, its Narvex_id column and the
 * names of further columns.
 */
#include "core/controls/BoundColumns.h"

// The list is built on the first call and the same object is returned each time, so callers may
// keep the reference. The initialiser is positional: table name, Narvex_id, then the column list.
const QList<BoundColumns::Table>& BoundColumns::tables() {
  static const QList<BoundColumns::Table> list = {
      {QStringLiteral("StorySGNarrative"),
       QStringLiteral("Narvex_id"),
       {QStringLiteral("DFP"),
        QStringLiteral("SAMWaterID"),
        QStringLiteral("SAMQuestion"),
        QStringLiteral("SAMAge"),
        QStringLiteral("SAMAgeID"),
        QStringLiteral("SAMSexID"),
        QStringLiteral("SAMKindID"),
        QStringLiteral("SAMLikeID"),
        QStringLiteral("SAMLike"),
        QStringLiteral("AuthorRoleID"),
        QStringLiteral("AuthorRole"),
        QStringLiteral("ReaderExperienceID"),
        QStringLiteral("AlternateWorld"),
        QStringLiteral("IncitingIncident"),
        QStringLiteral("IICategoryID"),
        QStringLiteral("IIAntagonism"),
        QStringLiteral("IIAppearanceID"),
        QStringLiteral("POVPersonID"),
        QStringLiteral("POVTenseID"),
        QStringLiteral("POVModeID"),
        QStringLiteral("POVExperienceID"),
        QStringLiteral("POVNotes")}},
  };
  return list;
}

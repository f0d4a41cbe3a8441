#pragma once

#include <QString>
#include <QVariantList>

#include "Dialogs.h"

// The shared helper operations. Stateless; the one instance is Globals::mf.
class MyFunctions final {
public:
  // Message dialogs (all through the message service).
  const DialogButton* MsgDlg(MessageDialog& dialog, const QString& actionCaption,
                             const QString& alternateCaption, const QString& message,
                             const QString& explanation);
  bool Alert(const QString& message, const QString& explanation, const QString& actionCaption);

  // Removes the markup of an HTML text (tags on one line; see the implementation).
  static QString StripHTML(const QString& text);

  // Find-or-insert: the id column of the last row the SELECT finds, else the id of the
  // row the INSERT makes. 0 after a failed SELECT, -1 after a failed INSERT.
  qint64 DBGetID(const QString& selectSql, const QString& insertSql, const QVariantList& values,
                 const QString& idColumn);
  // "UPDATE" when the SELECT finds a row, "INSERT" when not, empty after a failure.
  QString CheckInsertUpdate(const QString& selectSql, const QVariantList& values);
};

#include "MyFunctions.h"

#include "Db.h"
#include "Globals.h"

#include <QRegularExpression>

const DialogButton* MyFunctions::MsgDlg(MessageDialog& dialog, const QString& actionCaption,
                                        const QString& alternateCaption, const QString& message,
                                        const QString& explanation) {
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.ActionButton.Caption = actionCaption;
  dialog.ActionButton.Visible = true;
  if (!alternateCaption.isEmpty()) {
    dialog.AlternateActionButton.Caption = alternateCaption;
    dialog.AlternateActionButton.Visible = true;
    dialog.CancelButton.Visible = false;
  } else {
    dialog.AlternateActionButton.Visible = false;
    dialog.CancelButton.Visible = true;
  }
  return dialog.ShowModal();
}

bool MyFunctions::Alert(const QString& message, const QString& explanation,
                        const QString& actionCaption) {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.ActionButton.Caption = actionCaption;
  dialog.CancelButton.Visible = true;
  dialog.Message = message;
  dialog.Explanation = explanation;
  return dialog.ShowModal() == &dialog.ActionButton;
}

QString MyFunctions::StripHTML(const QString& text) {
  // "." must not match a line end: a tag that runs over a line end stays.
  static const QRegularExpression re(
      QStringLiteral("(?:<style.+?>.+?|<script.+?>.+?|<(?:!|/?[a-zA-Z]+).*?/?>)"));
  QString result = text;
  result.replace(re, QString());
  return result;
}

qint64 MyFunctions::DBGetID(const QString& selectSql, const QString& insertSql,
                            const QVariantList& values, const QString& idColumn) {
  Db& db = *Globals::db;
  qint64 result = 0;
  {
    Query select = db.query(selectSql, values);
    bool found = false;
    while (select.next()) {
      found = true;
      result = select.value(idColumn).toLongLong();
    }
    if (select.hasError() || !select.isValid()) {
      reportQueryError(select.error());
      return 0;
    }
    if (found) return result;
  }
  Query insert = db.query(insertSql, values);
  if (!insert.exec()) {
    reportChangeError(insert.error());
    return -1;
  }
  return db.lastInsertId();
}

QString MyFunctions::CheckInsertUpdate(const QString& selectSql, const QVariantList& values) {
  Query select = Globals::db->query(selectSql, values);
  const bool found = select.next();
  if (select.hasError() || !select.isValid()) {
    reportQueryError(select.error());
    return {};
  }
  return found ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
}

/*
 * Copies the narvex of an example story into the open project's database rows. copyNarvex handles
 * the user's side: it checks that the project is saved, asks for confirmation, calls UseNarvex and
 * announces success. UseNarvex first reads all needed values of the example, then writes them in
 * one transaction, so a missing example is noticed before anything is changed. Only the database
 * is written here; Globals::nx keeps its old answers until the caller reloads the project.
 */
#include "core/questions/ExampleAdoption.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/ProjectRows.h"
#include "core/app/Transaction.h"
#include "core/model/Narvex.h"

#include <QStringList>
#include <QVariantList>

namespace ExampleAdoption {
namespace {

// The main row's columns taken from the example's columns of the same names.
const QStringList& mainColumns() {
  // UseNarvex walks this list once to collect the values and once to build the SET clause, so
  // value and column stay paired through the order. A name added here must exist in both
  // NXAnalyses and Narvex.
  static const QStringList list{QStringLiteral("Q1MC"),   QStringLiteral("Q2Story"),
                                QStringLiteral("Q3TLMC"), QStringLiteral("Q3TLOS"),
                                QStringLiteral("Q3TLIC"), QStringLiteral("Q3TLRS")};
  return list;
}
// The example's signpost columns for the throughline ids 1 to 4.
const QStringList& signpostColumns() {
  // The position is the throughline id minus 1: id 3 finds its pattern at index 2, SPPatternIC.
  static const QStringList list{QStringLiteral("SPPatternMC"), QStringLiteral("SPPatternOS"),
                                QStringLiteral("SPPatternIC"), QStringLiteral("SPPatternRS")};
  return list;
}

}  // namespace

bool UseNarvex(qint64 exampleId) {
  if (!Globals::db || !Globals::nx) return false;
  Db& db = *Globals::db;
  // Read once, so that every statement of the copy names the same project.
  const qint64 project = Globals::nx->id;

  QVariantList answers;
  QVariantList signposts;
  {
    Query example = db.query(QStringLiteral("SELECT * FROM NXAnalyses WHERE id=?"), {exampleId});
    // next() gives false for a failed query as well as for an unknown id, so the error is checked
    // first and only then the missing row.
    const bool found = example.next();
    if (example.hasError()) {
      reportQueryError(example.error());
      return false;
    }
    if (!found) {
      Globals::MsgBox(QStringLiteral("Ooops - I can't find this story example!"),
                      QStringLiteral("Your project has not been changed."));
      return false;
    }
    for (const QString& column : mainColumns()) answers << example.value(column).toString();
    for (const QString& column : signpostColumns()) signposts << example.value(column).toString();
  }

  // Declared before the transaction and therefore destroyed after it, on every way out of the
  // function.
  const LockedChange locked(QStringLiteral("The story example's narvex could not be used"),
                            QStringLiteral("Your project has not been changed."));
  // Each return before commit() leaves the copy unfinished; that no row then changes depends on
  // the transaction undoing its writes when it goes out of scope.
  Transaction transaction(db);
  if (!transaction.begin()) {
    reportChangeError(transaction.error());
    return false;
  }
  // Each statement writes only while the project's row exists (said when it is gone).
  const auto write = [&](const QString& sql, const QVariantList& values) {
    return ProjectRows::change(db, project, sql, values).reported().ok();
  };
  QStringList assignments;
  for (const QString& column : mainColumns()) assignments << column + QStringLiteral("=?");
  // Gives "UPDATE Narvex SET Q1MC=?, Q2Story=?, ... Q3TLRS=? WHERE id=?": six values in column
  // order, then the project id as the seventh, which must stay last.
  if (!write(QStringLiteral("UPDATE Narvex SET ") + assignments.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE id=?"),
             answers + QVariantList{project}))
    return false;
  for (qint64 throughline = 1; throughline <= 4; ++throughline) {
    const QString how = Globals::mf->CheckInsertUpdate(
        QStringLiteral("SELECT * FROM StoryDevelopment WHERE Narvex_id=? AND Throughline_id=?"),
        {project, throughline});
    // CheckInsertUpdate has shown the database's message when it answers neither.
    if (how != QLatin1String("INSERT") && how != QLatin1String("UPDATE")) return false;
    // Both statements take their values in the same order, pattern, project, throughline, so the
    // single value list below fits either one. Changing the placeholders of one would bind wrong
    // values in the other.
    const QString statement =
        how == QLatin1String("INSERT")
            ? QStringLiteral(
                  "INSERT INTO StoryDevelopment (spPattern, Narvex_id, Throughline_id) "
                  "VALUES (?, ?, ?)")
            : QStringLiteral(
                  "UPDATE StoryDevelopment SET spPattern=? WHERE Narvex_id=? AND "
                  "Throughline_id=?");
    if (!write(statement, {signposts.at(int(throughline) - 1), project, throughline})) return false;
  }
  if (!transaction.commit()) {
    reportChangeError(transaction.error());
    return false;
  }
  return true;
}

Outcome copyNarvex(qint64 exampleId, const QString& caption) {
  // An id of 0 marks a project without a stored row. UseNarvex tests only for a missing project,
  // so this check has to come before it.
  if (!Globals::nx || Globals::nx->id == 0) {
    Globals::MsgBox(
        QStringLiteral("Please save your story first!"),
        QStringLiteral(
            "After saving your story, you can use the narvex of the selected story example."));
    return Outcome::NotSaved;
  }
  MessageDialog dialog;
  // The example's answers and signposts replace the project's own.
  dialog.ActionButton.Destroys = true;
  const DialogButton* pressed = Globals::mf->MsgDlg(
      dialog, QStringLiteral("Use Complete Narvex"), QString(),
      QStringLiteral("You can use the complete narvex of '") + caption +
          QStringLiteral("' for your own story."),
      QStringLiteral("This includes Story Dynamics, Throughlines, and Signposts. The narvex is "
                     "copied to your project, where you can modify it to suit your needs."));
  // A dialog that ends without a pressed button counts as cancelled, just like the Cancel button.
  if (!pressed || pressed->Cancel) return Outcome::Cancelled;
  if (!UseNarvex(exampleId)) return Outcome::Failed;
  Globals::MsgBox(QStringLiteral("The narvex has been copied."),
                  QStringLiteral("You can modify it to suit your needs."));
  return Outcome::Copied;
}

}  // namespace ExampleAdoption

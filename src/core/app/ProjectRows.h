#pragma once

#include "core/app/OpResult.h"

#include <QString>
#include <QVariantList>

#include <utility>

class Db;

// Every change of a project's rows (its own row of Narvex and its rows of the tables keyed
// by Narvex_id) runs through here, so that nothing is written for a project whose row is
// gone: another instance may have deleted the project that this one still shows. The
// statement itself carries the test, so no other connection can delete the project
// between the test and the write.
namespace ProjectRows {

class [[nodiscard]] Change final {
public:
  enum class Status { Written, Failed, ProjectGone };

  static Change written(int rows = 0) { return Change(Status::Written, {}, rows); }
  // lasting: the database refused the write for a cause that stays until someone acts
  // (Query::writeRefused).
  static Change failed(QString message, bool lasting = false) {
    Change change(Status::Failed, std::move(message), 0);
    change.m_lasting = lasting;
    return change;
  }
  // A failed statement that found no space left (Query::diskFull).
  static Change full(QString message) {
    Change change(Status::Failed, std::move(message), 0);
    change.m_full = true;
    return change;
  }
  static Change gone() { return Change(Status::ProjectGone, {}, 0); }

  Status status() const { return m_status; }
  // Written: the statement ran (it may have matched no row while the project exists).
  explicit operator bool() const { return m_status == Status::Written; }
  bool projectGone() const { return m_status == Status::ProjectGone; }
  // The rows the statement changed.
  int rows() const { return m_rows; }
  // The database's message of a failed statement; empty otherwise.
  const QString& message() const { return m_message; }
  // A failed statement whose cause lasts (see failed()).
  bool lasting() const { return m_lasting; }
  // A failed statement that found no space left (see full()).
  bool full() const { return m_full; }
  // The change as a writer hands it on: success when written; a failed statement is
  // reported ("DB Error: ", as a lasting failure or one for want of space where it is one)
  // and fails with the
  // database's message; a project gone, said already, fails ("The project is gone.") and
  // shows nothing more.
  OpResult reported() const;

private:
  Change(Status status, QString message, int rows)
      : m_status(status), m_message(std::move(message)), m_rows(rows) {}
  Status m_status;
  QString m_message;
  int m_rows = 0;
  bool m_lasting = false;
  bool m_full = false;
};

// Runs sql with values only while the project's row exists. sql is one of
//   INSERT INTO <table> (<columns>) VALUES (<values>)
//   UPDATE <table> SET <assignments> WHERE <condition>
// and becomes an insert of a SELECT, or an update with a further condition, that test the
// project's row. When the statement changed no row and the project's row is gone, the
// writer is told that the project no longer exists and ProjectGone comes back. A failed
// statement is returned with the database's message, for the caller to report; another
// form of statement runs nothing and fails.
Change change(Db& db, qint64 projectId, const QString& sql, const QVariantList& values);

// Runs "UPDATE <table> SET <assignments> WHERE <condition>" on rows of a table keyed by
// Narvex_id that the condition names by their own key: each row is changed only while the
// project it belongs to exists. When no row changed, the row is gone with its project
// (nothing else deletes such a row) or the project is: that is said, and ProjectGone comes
// back.
Change changeRow(Db& db, const QString& sql, const QVariantList& values);

// The statements as change() and changeRow() run them (change() binds the project's id
// after the given values); empty for a form they do not take.
QString guarded(const QString& sql);
QString guardedRow(const QString& sql);

}  // namespace ProjectRows

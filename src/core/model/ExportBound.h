#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// What the export file of a project holds at least, told from the lengths of its stored
// values alone: every value goes into the file with at least the bytes it is stored with. An
// export too large for an import to read back is so refused before it is built.
struct ExportBound {
  // A long text of the project, named for the writer: what it is ("the story idea", "the
  // Motivation notes of the character"), the name of the character it belongs to (else
  // empty) and its bytes.
  struct Text {
    QString what;
    QString owner;
    qint64 bytes = 0;
  };
  qint64 bytes = 0;
  // Another program's lock stopped a read: the bound is unknown, and so is whether an export
  // could be read back. The reads stop at the first such read.
  bool locked = false;
  // The project's longest texts, the longest first (at most kNamed).
  QList<Text> longest;
  static constexpr int kNamed = 5;

  // The bound of the project with the id, from the open database, read from the lengths of
  // the stored values: a text's length is told by its row's record, so that the texts are
  // neither read nor decrypted (of a character's name, its start only). A table that cannot
  // be read counts nothing here: the export itself reports it.
  static ExportBound of(qint64 id);
};

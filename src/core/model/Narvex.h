#pragma once

#include "core/app/OpResult.h"
#include "core/model/ExportContent.h"
#include "core/model/InsertStatement.h"
#include "core/model/NarvexImport.h"
#include "core/model/SPPattern.h"
#include "core/model/StoryPremise.h"
#include "core/model/Throughline.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <span>

class Db;

// The model of the open project. The one live model is Globals::nx, which is replaced
// whenever a project is opened or closed: read it anew each time.
// A fresh model is empty and has id 0 (not saved).
class Narvex final {
public:
  Narvex();
  Narvex(const Narvex&) = delete;
  Narvex& operator=(const Narvex&) = delete;

  // 0 title, 1 idea, 2 Main Character, 3 Impact Character, 4 the project's AI link.
  std::array<QVariant, 5> StoryData;
  // Answers of questions 1-4: chosen segment + 1, empty or 0 = no answer.
  std::array<QVariant, 4> QMainCharacter;
  // Answers of questions 5-8.
  std::array<QVariant, 4> QStory;
  // Notes of the Main Character, Overall Story and Throughlines pages.
  std::array<QVariant, 3> QNotes;
  // Key of the project's row in the table Narvex; below 1 while not saved.
  qint64 id = 0;
  // Tells this model from every other made in the run: a project opened again gets a new one.
  const quint64 serial;
  // Quad relations over 0-based positions: dynamic pair (diagonal partner).
  std::array<qint64, 4> dp{};
  // The narrative-family texts, by the 0-based position of a Concern.
  std::array<QString, 4> nf;
  // The throughlines: 0 Main Character, 1 Overall Story, 2 Impact Character,
  // 3 Relationship Story.
  std::array<Throughline, 4> Q3TL;
  // Per throughline, the captions of its four signposts (a QStringList) once chosen.
  std::array<QVariant, 4> Signposts;
  // Per throughline, its current signpost pattern.
  std::array<SPPattern, 4> spPattern;
  StoryPremise Premise;
  // Companion (same row) and dependent (same column) partners of a 0-based position.
  std::array<qint64, 4> companion{};
  std::array<qint64, 4> dependent{};

  // A value of the project's row in the table Narvex that the model holds: its column, the
  // value written there, and whether it holds something the writer put in (typing).
  struct StoredValue {
    QString column;
    QVariant value;
    bool typed = false;
  };
  // The values of the project's row that InsertData and the open project's document write
  // (writeRow), in parts of one statement each: the story data (and the premise, when its text
  // is given: it lives in the window, not in the model), the Main Character answers and notes,
  // the Overall Story answers and notes, the throughlines and their notes. A value that the row
  // holds is written from this list only.
  QList<QList<StoredValue>> storedRow(const std::optional<QString>& premise) const;
  // A save of the project row with this many characters or more says that it is working
  // (core/app/Busy.h).
  static constexpr qsizetype kLongSave = 2000000;
  // True when the model was never saved and holds typing (see storedRow), the text of the
  // premise area counted: what a clearing of the window would lose.
  bool holdsTyping(const QString& premise) const;
  // The text the throughline notes start with on the Throughlines page: headings to fill in,
  // which are no typing.
  static QString throughlineNotesTemplate();

  // Inserts the project's row from the model and writes the rest of it (writeRow), in one
  // transaction; stores the new row's id in id. On a failure everything is rolled back,
  // "DB Error: " with the database's message shows, id keeps its value and the result is
  // false.
  bool InsertData();
  // Writes the parts of a project's row (storedRow) into row id, within the open transaction:
  // one statement a part, the first stamping tsUpdated, each only while the project's row
  // exists (core/app/ProjectRows.h). A failed statement is said ("DB Error: "), as is a project
  // deleted elsewhere; either fails.
  static OpResult writeRow(Db& db, qint64 id, const QList<QList<StoredValue>>& parts);

  // One INSERT statement of a row (columns in the row's order) into the table.
  static QString CreateINSERT(const InsertStatement::Row& row, const QString& table);
  // The export content of the project whose id the model holds. A failing query shows
  // "Error: " with the database's message and the export goes on with the next table;
  // the content then tells that it is not complete. A read that another program's lock stopped
  // ends the reading at once, unreported: the content tells it (locked), and the caller says
  // so. The project is read aside, the busy
  // display moving (see core/app/Busy.h); the messages come after, on this thread. A run that
  // ends meanwhile (Dialogs::ending) stops the reading: the content is then not complete.
  ExportContent CreateExport() const;

  // Asks for an export file with the open-file dialog (no filter) and imports it as a
  // new project (see NarvexImport). Cancelling imports nothing and shows nothing. Reads
  // and changes nothing of this model.
  ImportResult ImportNarvex() const;

  // The text forms of the entries joined by the separator; every entry keeps its place.
  static QString Concat(std::span<const QVariant> values, const QString& separator);
  // The entries joined by "-", an empty entry becoming the integer 0 in the array.
  static QString ConstructPattern(std::span<QVariant> values);

  // Derive the other three throughlines from the one the Throughlines page shows, read
  // with the Resolve and Growth answers from the window: TLConstructMC from the Main
  // Character throughline (writes 1, 2, 3), TLConstructOS from the Overall Story one
  // (writes 0, 3, 2). A throughline whose story points cannot all be found stays as it
  // was and ends the construction with a message; the concern rule is checked last.
  void TLConstructMC();
  void TLConstructOS();
  // Sets the throughline from the problem within the domain and checks the concern rule.
  void TLChangeProblem(int throughline, const QString& domain, const QString& problem);

private:
  void TLConstruct(int source);
  // Domain, Concern, Issue and Problem captions of the problem within the domain; fewer
  // than four when it is not found ("Error TLConstruct (TLGetElements): " on a failure).
  QStringList TLGetElements(const QString& problem, const QString& domain);
  // Stores the positions of the four captions in the throughline, all or none; false
  // (with a message) when a position cannot be found.
  bool TLGetPattern(const QStringList& captions, int throughline);
  // The position of caption in the level under parent; nothing (with a message) when
  // the lookup fails or finds no row.
  std::optional<qint64> TLGetPatternElement(int level, const QString& parent,
                                            const QString& caption);
  // Shows the outcome of the concern rule for the mode ("ConstructTL", "ChangeProblem").
  void TCCheck(const QString& mode);

  // The INSERT of a new project row with the story data.
  OpResult insertRow(Db& db) const;
  // The row that InsertData writes: storedRow with the premise of the window's view, when
  // there is one.
  QList<QList<StoredValue>> rowToWrite() const;
};

// The id of the open project (Globals::nx); 0 when no model exists.
qint64 openProjectId();

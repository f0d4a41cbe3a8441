#pragma once

#include "core/app/OpResult.h"
#include "core/characters/CharacterRecord.h"
#include "core/model/Narvex.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

class Db;

// The values of the open project that several panels show and the program stores as the
// writer changes them: the encoding of each throughline (the captions and notes of its seven
// cards, which the Weaving page shows as the cards' headlines and notes; the signpost chosen
// in each act; the inner perspective), the order of the weaving board, the eight archetypal
// characters, the narrative panels' fields and the genre notes.
//
// The document holds each value as stored until the writer changes it, and from then on what
// the writer typed or chose. Every panel shows the document's value and writes into it; a
// change is heard at once by every panel that shows the same value (valueChanged). What the
// document holds changed is stored by one writer (changes() and store(), on another thread
// where the window must not wait), always as the values stand when the write is made, all in
// one transaction; stored() then takes back what the write stored, and a value changed again
// meanwhile stays changed. So a value is never stored older than the writer left it, and what
// is stored after a failure is simply the document as it stands then.
//
// One document belongs to the open project (current()): it is made anew, read from the
// database as it is needed, whenever another project (or the same one again) is opened.
//
// A panel's text area hands the document what was typed in it once typing pauses or the area
// is left, not at every key (a key in a long note would copy all of it): every read of the
// document takes what waits so first (setTakeTyping), so that whoever reads it reads what was
// typed.
class ProjectDocument final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ProjectDocument)
public:
  static constexpr int throughlineCount = 4;
  static constexpr int actCount = 4;

  // The document of the open project; null while none is open or the open one is not saved.
  static ProjectDocument* current();
  // Drops the open project's document: the next current() reads the project anew (after
  // rows were written elsewhere, an example adopted). What waits to be stored is dropped
  // with it: store or discard it first.
  static void forget();

  // What hands the document the typing that waits in the window's text areas: every read of
  // a document (a value, a character, a field, what waits, what a write takes) runs it first.
  // None until set.
  static void setTakeTyping(std::function<void()> take);

  qint64 project() const { return m_project; }

  // The throughline's row of encoding, read on first use. False when it cannot be read (the
  // failure has been reported); it is read again at the next use.
  bool load(int throughline);
  // The row's id, 0 while the throughline has none (the first write makes it).
  qint64 rowId(int throughline) const;
  // The value of a column of the throughline's row (a card text, "spPattern", "joDomainIDX"
  // or "joPSRPattern"): what the writer changed it to, else what is stored. Reads the row
  // when it is not read yet; empty when it cannot be.
  QVariant value(int throughline, const QString& column);
  // Changes the value; source names the control that typed it (it hears valueChanged too,
  // and can tell its own echo). A column off the list or a throughline outside 1 to 4 is
  // ignored, and so is a value that does not differ.
  void setValue(int throughline, const QString& column, const QVariant& value,
                const QObject* source = nullptr);

  // The signposts of the acts as they show while the throughline has the Domain (1 to 4; 0:
  // the Domain stored now): 1 to 4, 0 for none. A signpost is a choice among the four of one
  // Domain, so each act shows what the writer chose among that Domain's signposts, else what
  // is stored when that Domain is the stored one, else none.
  std::array<int, actCount> signposts(int throughline, qint64 domain = 0);
  // Chooses the signpost of one act (1 to 4, 0 for none) among the signposts of the Domain (1
  // to 4; 0: the Domain stored now); the other acts keep theirs. A choice waits for its Domain:
  // it is stored together with the throughline's Domain once that is stored (at once when it
  // is the stored one, else by the Update! that saves it), and never under another Domain.
  void setSignpost(int throughline, int act, int signpost, const QObject* source = nullptr,
                   qint64 domain = 0);
  // The Domain of the project's stored throughline (1 to 4, 0 for none), as read with its row.
  qint64 storedDomain(int throughline);

  // The weaving board's order ("" for an empty board), read on first use; nullopt when it
  // cannot be read.
  std::optional<QString> weaving();
  void setWeaving(const QString& pattern);

  // The character of an archetype slot (0 to 7): what the writer changed it to, else the
  // stored row, read on first use; nullopt when the project has none (the archetype's
  // defaults show) or when it cannot be read (failed is set then; it is read again at the
  // next use).
  static constexpr int characterCount = 8;
  std::optional<CharacterRow> character(int slot, bool* failed = nullptr);
  // Changes the slot's character (as character(), source as for setValue); ignored for a slot
  // outside 0 to 7, one that cannot be read, or a row that does not differ.
  void setCharacter(int slot, const CharacterRow& row, const QObject* source = nullptr);

  // The fields of the project's own rows that the narrative panels store as the writer changes
  // them: the columns of its narrative row (StorySGNarrative) and its genre notes
  // ("GenreNotes"). Each is what the writer changed it to, else what is stored, read on first
  // use; null when never stored, and when it cannot be read (failed is set then; it is read
  // again at the next use).
  QVariant field(const QString& name, bool* failed = nullptr);
  // Changes the field (source as for setValue); a name off the list, a field that cannot be
  // read and a value that does not differ are ignored.
  void setField(const QString& name, const QVariant& value, const QObject* source = nullptr);
  static const QStringList& fieldNames();

  // The project's own row as Update! stores it (the story data, the questions' answers and
  // notes, the throughlines and their notes, the premise: Narvex::storedRow), taken when it is
  // pressed. It waits with the rest and goes in the same write, ahead of them, so that a
  // signpost chosen among a Domain saved by it goes with it; a later Update! replaces one that
  // still waits.
  void setProjectRow(const QList<QList<Narvex::StoredValue>>& parts);
  bool projectRowWaits() const { return !m_projectRow.isEmpty(); }
  // The project's own row as the opening read it (every column, by name, letter case
  // ignored): what Update!'s row changes is told by it, with no read of its own, so that a
  // lock another program takes later still leaves the question naming only what changed.
  void setStoredRow(const QHash<QString, QVariant>& row);

  // Whether the value, or anything, waits to be stored.
  bool waits(int throughline, const QString& column) const;
  bool waits() const;
  bool charactersWait() const;

  // One value to store, as it stood when it was taken.
  struct Change {
    int throughline = 0;  // 0: the weaving board
    QString column;
    QVariant value;
  };
  // The signposts chosen in the acts of one throughline, by the Domain they were chosen
  // among; -1 for an act without a choice under that Domain.
  using Acts = std::array<int, actCount>;
  using Choices = QMap<qint64, Acts>;
  // What a write stores: every value that waits, as it stands now.
  struct Snapshot {
    qint64 project = 0;
    QList<Change> changes;
    // The signposts chosen, by throughline 1 to 4.
    std::array<Choices, throughlineCount> signposts;
    // What the write did, by throughline 1 to 4: the rows it made, the Domains stored once it
    // ran (-1: not read) and the signpost orders it stored (null: none).
    std::array<qint64, throughlineCount> madeRows{};
    std::array<qint64, throughlineCount> domains{-1, -1, -1, -1};
    std::array<QString, throughlineCount> patterns;
    // The characters to store, by slot.
    QList<std::pair<int, CharacterRow>> characters;
    // The fields to store, by name.
    QList<std::pair<QString, QVariant>> fields;
    // The project's row (setProjectRow), empty when none waits, and which Update! it is.
    QList<QList<Narvex::StoredValue>> projectRow;
    quint64 projectRowCount = 0;
    bool isEmpty() const {
      for (const Choices& chosen : signposts)
        if (!chosen.isEmpty()) return false;
      return changes.isEmpty() && characters.isEmpty() && fields.isEmpty() && projectRow.isEmpty();
    }
  };
  Snapshot changes() const;
  // Writes the snapshot in one transaction: every value or none. Runs on any thread that
  // holds the connection; a failure is reported ("DB Error: ") and rolls everything back.
  static OpResult store(Db& db, Snapshot& snapshot);
  // After store() succeeded: the values stored are the stored ones now, and what changed
  // again meanwhile still waits.
  void stored(const Snapshot& snapshot);
  // Drops every change that waits: the values are the stored ones again.
  void discard();

  // Where a waiting value stands and what it holds, for a question about what waits.
  struct Waiting {
    QString place;
    QString text;
    // For a field: its name (the control that typed it names its place best).
    QString field = {};
  };
  QList<Waiting> waiting() const;

  // The columns of a throughline's row that the document holds.
  static const QStringList& columns();

signals:
  // The value of the column changed (by the writer, by a discard); source as given.
  void valueChanged(int throughline, const QString& column, const QObject* source);
  // The board's order changed.
  void weavingChanged();
  // Something was changed that waits to be stored.
  void changed();
  // The character of the slot changed (by the writer, by a discard); source as given.
  void characterChanged(int slot, const QObject* source);
  // The field changed (by the writer, by a discard); source as given.
  void fieldChanged(const QString& name, const QObject* source);
  // The throughline got its row (its first write made it).
  void rowMade(int throughline, qint64 id);
  // Update!'s row of the project has been stored: the project is named by the title it holds
  // now.
  void projectRowStored(qint64 project, const QString& title);

private:
  explicit ProjectDocument(qint64 project, quint64 model);

  struct Cell {
    QVariant stored;
    QVariant value;
    bool waits = false;
  };
  struct Row {
    bool loaded = false;
    qint64 id = 0;
    // The Domain of the project's stored throughline, and the signposts the writer chose
    // (see setSignpost): "spPattern" holds what is stored.
    qint64 storedDomain = 0;
    Choices chosen;
    QHash<QString, Cell> cells;
  };
  Row* row(int throughline);
  // The signposts as they show under the Domain (see signposts()).
  static Acts shown(const Row& r, qint64 domain);
  // Whether the row holds a choice that the next write stores: one among the stored Domain.
  static bool choiceWaits(const Row& r);
  // The stored Domains of the project's four throughlines (1 to 4, 0 for none), nullopt when
  // they cannot be read (error says why).
  using Domains = std::array<qint64, throughlineCount>;
  static std::optional<Domains> readDomains(Db& db, qint64 project, QString& error);
  void set(int throughline, Cell& cell, const QString& column, const QVariant& value,
           const QObject* source);

  qint64 m_project = 0;
  quint64 m_model = 0;
  std::array<Row, throughlineCount> m_rows;
  bool m_weavingLoaded = false;
  Cell m_weaving;
  struct Character {
    bool loaded = false;
    // Whether the project has a row for the slot (stored), and whether value holds a row.
    std::optional<CharacterRow> stored;
    std::optional<CharacterRow> value;
    bool waits = false;
  };
  std::array<Character, characterCount> m_characters;
  QList<QList<Narvex::StoredValue>> m_projectRow;
  quint64 m_projectRowCount = 0;
  // The values of the project's own row as stored, by column in lower case: what Update!'s
  // row changes is told by them. Given by the opening (setStoredRow), else read when the
  // question about what waits first needs them; unknown (every value counts as changed) while
  // that read fails.
  mutable QHash<QString, QVariant> m_storedRow;
  mutable bool m_storedRowKnown = false;
  void readStoredRow() const;
  bool m_fieldsLoaded = false;
  QHash<QString, Cell> m_fields;
  bool loadFields();

  // Runs the take of setTakeTyping, unless it runs already (the typing it hands over changes
  // the document, which reads it).
  static void takeTyping();

  // Never deleted at the end of the run: nothing is left to store then.
  static ProjectDocument* s_current;
  static std::function<void()> s_takeTyping;
};

#pragma once

// The projects the benchmarks open through the main window: every page holding data, with
// long texts or long one-line values where asked for, made in the application's database.
#include "BenchData.h"

#include "gui/mainwindow/wStart.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QVariant>

namespace BenchProject {

// The long text fields of a project: the story data's three areas, the premise, the three
// notes and the genre notes; four notes of each of eight characters; seven notes of each
// throughline's development; six texts of the narrative space.
inline constexpr int kLongTextFields = 8 + 8 * 4 + 4 * 7 + 6;

inline bool exec(Db& db, const QString& sql, const QVariantList& values) {
  Query q = db.query(sql, values);
  return q.exec();
}

// A project with the first example story's answers, notes on every page, eight
// characters, the throughlines' development, weaving, narrative, expressions and genres.
// With a long text given, every long text field holds it, the story data's areas too; with
// a one-line value given, every one-line field holds it.
inline qint64 fillProject(Db& db, const QString& longText = QString(),
                          const QString& oneLine = QString()) {
  Query example = db.query(
      QStringLiteral("SELECT Caption, StorySynopsis, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS "
                     "FROM NXAnalyses ORDER BY id LIMIT 1"));
  if (!example.next()) return 0;
  const bool everywhere = !longText.isNull();
  const QString notes =
      everywhere ? longText : QStringLiteral("A line of notes.\nAnother line.\n").repeated(20);
  const auto story = [&](const QVariant& value) { return everywhere ? QVariant(notes) : value; };
  const auto line = [&](const QVariant& value) {
    return oneLine.isNull() ? value : QVariant(oneLine);
  };
  Query project = db.query(
      QStringLiteral(
          "INSERT INTO Narvex (SDTitle, SDIdea, SDMainCharacter, SDImpactCharacter, SDAIUrl, "
          "Premise, Q1MC, Q1Note, Q2Story, Q2Note, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, Q3Note, "
          "GenreNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {line(example.value(0)), story(example.value(1)),
       story(QStringLiteral("A keeper of a light")),
       story(QStringLiteral("A stranger from the sea")),
       line(QStringLiteral("https://example.org/story")), notes, example.value(2), notes,
       example.value(3), notes, example.value(4), example.value(5), example.value(6),
       example.value(7), notes, notes});
  if (!project.exec()) return 0;
  Query last = db.query(QStringLiteral("SELECT max(id) FROM Narvex"));
  if (!last.next()) return 0;
  const qint64 id = last.value(0).toLongLong();

  bool ok = true;
  for (int slot = 1; slot <= 8; ++slot)
    ok = ok &&
         exec(db,
              QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                             "NotesPurpose, NotesEvaluation, NotesMethodology, "
                             "CharacterSex, CharacterTraidIDs, CharacterTeamID, "
                             "Characters_id, Narvex_id) VALUES (?, ?, ?, ?, ?, 1, ?, 0, ?, ?)"),
              {line(QStringLiteral("Character %1").arg(slot)), notes, notes, notes, notes,
               QStringLiteral("1,2"), slot, id});
  const char* const cards[] = {"First signpost", "First journey",  "Second signpost",
                               "Second journey", "Third signpost", "Third journey",
                               "Fourth signpost"};
  for (int t = 1; t <= 4; ++t) {
    QVariantList development{id, t};
    for (const char* card : cards) development << line(QString::fromLatin1(card)) << notes;
    development << QStringLiteral("1-2-3-4") << 0 << QStringLiteral("1-2-3");
    ok = ok &&
         exec(db,
              QStringLiteral(
                  "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                  "sp1Notes, jo1Headline, jo1Notes, sp2Headline, sp2Notes, jo2Headline, jo2Notes, "
                  "sp3Headline, sp3Notes, jo3Headline, jo3Notes, sp4Headline, sp4Notes, "
                  "spPattern, joDomainIDX, joPSRPattern) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              development);
    ok = ok && exec(db,
                    QStringLiteral("INSERT INTO StorySGTLMOE (Throughline_id, ModeOfExpression_id, "
                                   "Narvex_id) VALUES (?, ?, ?)"),
                    {t, t, id});
    ok = ok && exec(db,
                    QStringLiteral("INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, "
                                   "SGGenreSub_id, Narvex_id, Throughline_id, "
                                   "StoryProblemClass_id) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {t == 1 ? 1 : 0, QStringLiteral("1-1"), 1, 1, id, t, t});
  }
  ok = ok && exec(db, QStringLiteral("INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (?, ?)"),
                  {id, QStringLiteral("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16")});
  ok = ok &&
       exec(db,
            QStringLiteral(
                "INSERT INTO StorySGNarrative (Narvex_id, DFP, SAMWaterID, SAMQuestion, SAMAge, "
                "SAMAgeID, SAMSexID, SAMKindID, SAMLikeID, SAMLike, AuthorRoleID, AuthorRole, "
                "ReaderExperienceID, AlternateWorld, IncitingIncident, IICategoryID, "
                "IIAntagonism, IIAppearanceID, POVPersonID, POVTenseID, POVModeID, "
                "POVExperienceID, POVNotes) "
                "VALUES (?, ?, 1, ?, ?, 1, 1, 1, 1, ?, 1, ?, 1, ?, ?, 1, ?, 1, 1, 1, 1, 1, ?)"),
            {id, notes, story(QStringLiteral("What is it about?")), line(QStringLiteral("30")),
             line(notes), notes, notes, line(notes), notes, notes});
  return ok ? id : 0;
}

// A writer's long text of n characters in Arabic, Chinese and emoji mixed with some Latin
// and Hebrew, written in lines of 80 characters.
inline QString mixedInLines(qsizetype n) {
  QString text = BenchData::mixedText(n);
  QList<uint> points = text.toUcs4();
  for (qsizetype i = 80; i < points.size(); i += 81) points[i] = uint('\n');
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}

// The project chosen in the main window's list as the writer does it: the list and the
// caption line above the pages show its title.
inline void chooseInList(wStart* window, qint64 id) {
  for (int row = 0; row < window->lbProject->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = window->lbProject->topLevelItem(row);
    if (item->data(0, Qt::UserRole).toLongLong() != id) continue;
    item->setSelected(true);
    return;
  }
}

}  // namespace BenchProject

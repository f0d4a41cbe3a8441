#include "core/report/ReportCharacters.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/model/ModelValue.h"

#include <QHash>
#include <QStringList>

namespace {
// True (after the message) when the statement failed.
bool failed(const Query& query) {
  if (query.isValid() && !query.hasError()) return false;
  reportQueryError(query.error());
  return true;
}

int indexIn(const QVariant& value, int count) {
  const qint64 index = ModelValue::intValue(value);
  return !ModelValue::isNothing(value) && index >= 0 && index < count ? int(index) : -1;
}
}  // namespace

QString ReportCharacters::pronounCaption(int pronoun) {
  static const QStringList captions{QStringLiteral("He / Him"), QStringLiteral("She / Her"),
                                    QStringLiteral("It"), QStringLiteral("They")};
  return captions.value(pronoun);
}

QString ReportCharacters::teamCaption(int team) {
  static const QStringList captions{QStringLiteral("Protagonist"), QStringLiteral("Antagonist"),
                                    QStringLiteral("Other")};
  return captions.value(team);
}

QString ReportCharacters::dimensionCaption(int dimension) {
  static const QStringList captions{
      QStringLiteral("Motivation (Need)"), QStringLiteral("Purpose (Want)"),
      QStringLiteral("Evaluation (Think)"), QStringLiteral("Methodology (How)")};
  return captions.value(dimension);
}

void ReportCharacters::read(Db& db, qint64 projectId,
                            const std::function<void(const Character&)>& each) {
  std::array<Character, 8> characters;
  // Hands on the slots before end; each one's texts are freed once it is described.
  int done = 0;
  const auto handOn = [&](int end) {
    for (; done < end; ++done) {
      each(characters.at(done));
      characters.at(done) = Character();
    }
  };

  Query headers = db.query(
      QStringLiteral("SELECT Characters.id, Characters.Character, T.Character AS CharacterDP "
                     "FROM Characters INNER JOIN Characters T ON T.id = Characters.idCharacterDP "
                     "WHERE Characters.id BETWEEN 1 AND 8 ORDER BY Characters.id"));
  while (headers.next()) {
    characters.at(headers.value(0).toInt() - 1).header =
        headers.value(1).toString() + QLatin1String(" (Dynamic Pair: ") +
        headers.value(2).toString() + QLatin1Char(')');
  }
  if (failed(headers)) return handOn(8);

  // Every trait by its id, and each archetype's own traits in dimension order as its
  // defaults.
  QHash<qint64, QString> traitCaptions;
  std::array<int, 8> defaults{};
  Query traits =
      db.query(QStringLiteral("SELECT id, caption, Characters_id FROM CharacterTreats "
                              "ORDER BY Characters_id, CharacterDimension_id, id"));
  while (traits.next()) {
    const QString caption = traits.value(1).toString();
    traitCaptions.insert(traits.value(0).toLongLong(), caption);
    const qint64 owner = traits.value(2).toLongLong();
    if (owner < 1 || owner > 8) continue;
    int& filled = defaults.at(owner - 1);
    if (filled < 8) characters.at(owner - 1).traits.at(filled++) = caption;
  }
  if (failed(traits) || projectId < 1) return handOn(8);

  // The last stored row of a slot counts, as when the panel loads it. The rows come slot
  // by slot, so a slot is complete once a row of a later one turns up.
  Query stored = db.query(QStringLiteral("SELECT * FROM NXCharacters WHERE Narvex_id=? "
                                         "ORDER BY Characters_id, id"),
                          {projectId});
  // The columns by name, looked up once for all rows.
  const std::array<const char*, 9> names{
      "Characters_id", "CharacterName",   "CharacterSex",     "CharacterTeamID",  "NotesMotivation",
      "NotesPurpose",  "NotesEvaluation", "NotesMethodology", "CharacterTraidIDs"};
  std::array<int, 9> column{};
  for (size_t n = 0; n < names.size(); ++n)
    column.at(n) = stored.columnIndex(QLatin1String(names.at(n)));
  while (stored.next()) {
    const qint64 slot = stored.value(column[0]).toLongLong() - 1;
    if (slot < done || slot > 7) continue;
    handOn(int(slot));
    Character& c = characters.at(slot);
    c.name = stored.value(column[1]).toString();
    c.pronoun = indexIn(stored.value(column[2]), 4);
    c.team = indexIn(stored.value(column[3]), 3);
    for (int j = 0; j < 4; ++j) c.notes.at(j) = stored.value(column.at(4 + j)).toString();
    const QStringList ids = stored.value(column[8]).toString().split(QLatin1Char('-'));
    for (int n = 0; n < ids.size() && n < 8; ++n) {
      bool ok = false;
      const qint64 id = ids.at(n).toLongLong(&ok);
      if (ok && traitCaptions.contains(id)) c.traits.at(n) = traitCaptions.value(id);
    }
  }
  failed(stored);
  handOn(8);
}

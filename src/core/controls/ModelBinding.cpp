/*
 * Reads a question's answer formulations from the database and writes button presses and field
 * texts into the arrays of the model in Globals::nx. Database and model may both be absent, so
 * each function tests for the one it needs.
 */
#include "core/controls/ModelBinding.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <array>

namespace {
template <std::size_t N>
void storeAnswer(std::array<QVariant, N>& answers, int index, int segment) {
  if (index < 0 || index >= static_cast<int>(N)) return;
  // Segments count from 0, stored answers from 1: pressing segment 2 stores 3, as a 64-bit
  // integer.
  answers[static_cast<std::size_t>(index)] = QVariant(qint64(segment) + 1);
}
}  // namespace

QStringList ModelBinding::loadFormulations(qint64 questionId) {
  QStringList result;
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return result;
  }
  Query query = Globals::db->query(
      QStringLiteral("SELECT * FROM NXAnswer WHERE Question_id=? ORDER BY id"), {questionId});
  while (query.next()) result << query.value(QStringLiteral("formulation")).toString();
  if (query.failed()) reportQueryError(query.error());
  return result;
}

void ModelBinding::storeMainCharacterAnswer(int index, int segment) {
  if (Globals::nx) storeAnswer(Globals::nx->QMainCharacter, index, segment);
}

void ModelBinding::storeStoryAnswer(int index, int segment) {
  if (Globals::nx) storeAnswer(Globals::nx->QStory, index, segment);
}

bool ModelBinding::storeText(const QString& arrayName, int arrayIndex, const QString& text) {
  Narvex* nx = Globals::nx.get();
  // Without a model, known is false as well, so the writer sees the same message as for an unknown
  // name.
  const bool known = arrayName.compare(QLatin1String("StoryData"), Qt::CaseInsensitive) == 0 &&
                     nx && arrayIndex >= 0 && arrayIndex < static_cast<int>(nx->StoryData.size());
  if (!known) {
    Dialogs::plain(QStringLiteral("Ooops - I don't know this!"));
    return false;
  }
  nx->StoryData[static_cast<std::size_t>(arrayIndex)] = QVariant(text);
  return true;
}

// What waits to be stored, named as the window names its place: the question asked when the
// project or the program closes while something waits.
#include "core/document/ProjectDocument.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/SqlIdentifier.h"
#include "core/encoding/ActCard.h"
#include "core/encoding/SignpostBoard.h"
#include "core/model/Narvex.h"
#include "core/weaving/WeavingBoard.h"

#include <algorithm>

namespace {
const QString kWaitingSpPattern = QStringLiteral("spPattern");
const QString kWaitingGenreNotes = QStringLiteral("GenreNotes");

// Values of a column that hold the same: a stored NULL and an empty text alike.
bool sameStored(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.toString().isEmpty() && b.toString().isEmpty();
  return a.toString() == b.toString();
}
}  // namespace

void ProjectDocument::readStoredRow() const {
  if (m_storedRowKnown || !Globals::db) return;
  QStringList columns;
  for (const QList<Narvex::StoredValue>& part : std::as_const(m_projectRow))
    for (const Narvex::StoredValue& v : part) columns << quoteIdentifier(v.column);
  if (columns.isEmpty()) return;
  // Only for telling what waits: a failure leaves every value counted as changed, unsaid.
  Query query(
      *Globals::db,
      QStringLiteral("SELECT %1 FROM Narvex WHERE id=?").arg(columns.join(QStringLiteral(", "))));
  if (!query.bind({m_project}) || !query.next()) return;
  for (int i = 0; i < query.columnCount(); ++i)
    m_storedRow.insert(query.columnName(i).toLower(), query.value(i));
  m_storedRowKnown = true;
}

void ProjectDocument::setStoredRow(const QHash<QString, QVariant>& row) {
  m_storedRow.clear();
  for (auto it = row.constBegin(); it != row.constEnd(); ++it)
    m_storedRow.insert(it.key().toLower(), it.value());
  m_storedRowKnown = true;
}

QList<ProjectDocument::Waiting> ProjectDocument::waiting() const {
  takeTyping();
  static const QStringList fields{
      QStringLiteral("Signpost headline"), QStringLiteral("Signpost notes"),
      QStringLiteral("Journey headline"), QStringLiteral("Journey notes")};
  const QString step = QStringLiteral(" \u25B8 ");
  QList<Waiting> list;
  const QStringList& cards = Weaving::cardColumns();
  for (int t = 1; t <= throughlineCount; ++t) {
    const Row& r = m_rows.at(static_cast<size_t>(t - 1));
    const QString page = QStringLiteral("Encoding") + step + SignpostBoard::longName(t - 1);
    for (const QString& column : columns()) {
      const auto cell = r.cells.constFind(column);
      const bool waiting =
          column == kWaitingSpPattern ? choiceWaits(r) : cell != r.cells.constEnd() && cell->waits;
      if (!waiting) continue;
      // As the act card names the field: card n (column 2n or 2n + 1) is the signpost of act
      // n / 2 when n is even, else the journey after it.
      const qsizetype index = cards.indexOf(column);
      if (index >= 0) {
        const int card = static_cast<int>(index / 2);
        const int field = (card % 2 == 1 ? 2 : 0) + static_cast<int>(index % 2);
        list.append({QStringLiteral("\u201C%1\u201D on %2")
                         .arg(fields.at(field), page + step + ActCard::actCaption(card / 2)),
                     cell->value.toString()});
      } else {
        const QString what = column == kWaitingSpPattern ? QStringLiteral("Signposts")
                                                         : QStringLiteral("Inner perspective");
        const QString place = QStringLiteral("\u201C%1\u201D on %2").arg(what, page);
        bool named = false;
        for (const Waiting& w : std::as_const(list)) named = named || w.place == place;
        if (!named) list.append({place, QString()});
      }
    }
  }
  if (projectRowWaits()) {
    readStoredRow();
    // Each text of Update!'s row that changed, under its name; the choices by their page.
    static const QHash<QString, QString> texts{
        {QStringLiteral("SDTitle"), QStringLiteral("\u201CStory Title\u201D on Story Data")},
        {QStringLiteral("SDIdea"), QStringLiteral("\u201CStory Idea\u201D on Story Data")},
        {QStringLiteral("SDMainCharacter"),
         QStringLiteral("\u201CMain Character\u201D on Story Data")},
        {QStringLiteral("SDImpactCharacter"),
         QStringLiteral("\u201CImpact Character\u201D on Story Data")},
        {QStringLiteral("SDAIUrl"), QStringLiteral("\u201CLink to AI\u201D on Story Data")},
        {QStringLiteral("Premise"), QStringLiteral("\u201CPremise\u201D on Premise")},
        {QStringLiteral("Q1Note"), QStringLiteral("\u201CNotes\u201D on Main Character")},
        {QStringLiteral("Q2Note"), QStringLiteral("\u201CNotes\u201D on Overall Story")},
        {QStringLiteral("Q3Note"), QStringLiteral("\u201CNotes\u201D on Throughlines")}};
    static const QHash<QString, QString> choices{
        {QStringLiteral("Q1MC"), QStringLiteral("Main Character")},
        {QStringLiteral("Q2Story"), QStringLiteral("Overall Story")},
        {QStringLiteral("Q3TLMC"), QStringLiteral("Throughlines")},
        {QStringLiteral("Q3TLOS"), QStringLiteral("Throughlines")},
        {QStringLiteral("Q3TLIC"), QStringLiteral("Throughlines")},
        {QStringLiteral("Q3TLRS"), QStringLiteral("Throughlines")}};
    QList<Waiting> row;
    for (const QList<Narvex::StoredValue>& part : m_projectRow)
      for (const Narvex::StoredValue& v : part) {
        // Unchanged; or nothing typed where nothing is stored (a template, no answer yet).
        const QVariant stored = m_storedRow.value(v.column.toLower());
        if (m_storedRowKnown &&
            (sameStored(stored, v.value) || (!v.typed && stored.toString().isEmpty())))
          continue;
        if (texts.contains(v.column)) {
          row.append({texts.value(v.column), v.value.toString()});
        } else if (const QString page = choices.value(v.column);
                   !page.isEmpty() && std::none_of(row.begin(), row.end(), [&](const Waiting& w) {
                     return w.place == page;
                   })) {
          row.append({page, QString()});
        }
      }
    list = row + list;
  }
  if (m_weaving.waits)
    list.append({QStringLiteral("\u201CSceneboard\u201D on Weaving"), QString()});
  // As the Characters page names the archetypes' tabs and the dimensions' tabs.
  static const QStringList archetypes{QStringLiteral("Protagonist"), QStringLiteral("Antagonist"),
                                      QStringLiteral("Guardian"),    QStringLiteral("Distraction"),
                                      QStringLiteral("Reason"),      QStringLiteral("Emotion"),
                                      QStringLiteral("Sidekick"),    QStringLiteral("Sceptic")};
  static const QStringList dimensions{
      QStringLiteral("Motivation (Need)"), QStringLiteral("Purpose (Want)"),
      QStringLiteral("Evaluation (Think)"), QStringLiteral("Methodology (How)")};
  for (int slot = 0; slot < characterCount; ++slot) {
    const Character& c = m_characters.at(static_cast<size_t>(slot));
    if (!c.waits || !c.value) continue;
    const QString page = QStringLiteral("Characters") + step + archetypes.at(slot);
    const CharacterRow before = c.stored.value_or(CharacterRow{});
    const qsizetype at = list.size();
    if (c.value->name != before.name)
      list.append({QStringLiteral("\u201CName\u201D on ") + page, c.value->name});
    for (int k = 0; k < 4; ++k)
      if (c.value->notes.at(k) != before.notes.at(k))
        list.append({QStringLiteral("\u201CNotes\u201D on ") + page + step + dimensions.at(k),
                     c.value->notes.at(k)});
    // A choice (pronoun, team, traits): the character's page.
    if (list.size() == at) list.append({page, QString()});
  }
  for (const QString& name : fieldNames()) {
    const auto cell = m_fields.constFind(name);
    if (cell == m_fields.constEnd() || !cell->waits) continue;
    // A text is told with what it holds; a choice (stored as its index) by its place only.
    const bool text = cell->value.typeId() == QMetaType::QString;
    list.append({(name == kWaitingGenreNotes ? QStringLiteral("\u201CNotes\u201D on Narrative") +
                                                   step + QStringLiteral("Genre")
                                             : QStringLiteral("Narrative")),
                 text ? cell->value.toString() : QString(), name});
  }
  return list;
}

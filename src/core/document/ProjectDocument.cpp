/*
 * Keeps the open project's values in memory, each as a stored and a current value with a flag for
 * what still has to be written. Loaders fill a row, a character, the fields or the weaving order
 * on first use; setters compare, set the flag and emit signals. For a write, changes() copies what
 * waits and stored() later takes that copy back, comparing it with the values as they stand by
 * then; discard() returns to the stored values instead. Chosen signposts are kept apart from the
 * cells, by Domain, and laid over the stored order when read.
 */
#include "core/document/ProjectDocument.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/SqlIdentifier.h"
#include "core/controls/BoundColumns.h"
#include "core/encoding/ActCard.h"
#include "core/encoding/SignpostBoard.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/Narvex.h"
#include "core/weaving/WeavingBoard.h"
#include "core/weaving/WeavingStore.h"

#include <algorithm>
#include <utility>

namespace SD = StoryDevelopment;

ProjectDocument* ProjectDocument::s_current = nullptr;
std::function<void()> ProjectDocument::s_takeTyping;

namespace {
const QString kSpPattern = QStringLiteral("spPattern");
const QString kNarrative = QStringLiteral("StorySGNarrative");
const QString kGenreNotes = QStringLiteral("GenreNotes");

// The columns of the narrative row.
const QStringList& narrativeColumns() {
  // Looked up once, on the first call, and kept for the run; the list is empty if no bound table
  // has exactly this name.
  static const QStringList columns = [] {
    for (const BoundColumns::Table& table : BoundColumns::tables())
      if (table.name == kNarrative) return table.columns;
    return QStringList();
  }();
  return columns;
}

bool validThroughline(int throughline) {
  return throughline >= 1 && throughline <= ProjectDocument::throughlineCount;
}

// Values of a column that hold the same: a stored NULL and an empty text alike.
bool same(const QVariant& a, const QVariant& b) {
  // Clearing a text that was never stored is therefore no change, while 0 against NULL is one,
  // because its text is "0". Other values are compared as text too, so the number 3 equals the
  // text "3".
  if (a.isNull() || b.isNull()) return a.toString().isEmpty() && b.toString().isEmpty();
  return a.toString() == b.toString();
}

}  // namespace

ProjectDocument::ProjectDocument(qint64 project, quint64 model)
    : m_project(project), m_model(model) {}

ProjectDocument* ProjectDocument::current() {
  const Narvex* nx = Globals::nx.get();
  if (!nx || nx->id < 1) return nullptr;
  // The id alone would miss the same project being opened again; the model's serial tells the two
  // openings apart. A pointer kept from an earlier call is invalid once the document is replaced
  // here.
  if (!s_current || s_current->m_model != nx->serial || s_current->m_project != nx->id) {
    delete s_current;
    s_current = new ProjectDocument(nx->id, nx->serial);
  }
  return s_current;
}

// The pointer is already null when the destructor runs, and with no document the delete does
// nothing.
void ProjectDocument::forget() { delete std::exchange(s_current, nullptr); }

void ProjectDocument::setTakeTyping(std::function<void()> take) { s_takeTyping = std::move(take); }

void ProjectDocument::takeTyping() {
  // The take may write a character, and setCharacter reads through character(), which comes back
  // here; the flag ends that recursion. It is static, so it holds for whichever document is read.
  static bool taking = false;
  if (taking || !s_takeTyping) return;
  taking = true;
  s_takeTyping();
  taking = false;
}

const QStringList& ProjectDocument::columns() { return SD::writableColumns(); }

bool ProjectDocument::load(int throughline) {
  if (!validThroughline(throughline)) return false;
  Row& r = m_rows.at(static_cast<size_t>(throughline - 1));
  // The row is marked as loaded only at the very end, so any failure below leaves it unread and
  // the next use tries again.
  if (r.loaded) return true;
  if (!Globals::db) return false;
  const std::optional<qint64> id = SD::selectRowId(*Globals::db, m_project, throughline);
  if (!id) return false;
  QVariantMap stored;
  // Without a row yet, stored stays empty and each cell starts with a null value; the load still
  // succeeds.
  if (*id > 0) {
    const std::optional<QVariantMap> read = SD::selectById(*Globals::db, *id, columns());
    if (!read) return false;
    stored = *read;
  }
  QString error;
  const std::optional<Domains> domains = readDomains(*Globals::db, m_project, error);
  if (!domains) {
    reportQueryError(error);
    return false;
  }
  // Nothing of the row is changed before this point, so a failed read leaves no half-filled row
  // behind.
  r.id = *id;
  r.storedDomain = domains->at(static_cast<size_t>(throughline - 1));
  for (const QString& column : columns()) {
    Cell& cell = r.cells[column];
    cell.stored = stored.value(column);
    // Typing that came before the row was read (none can: a value is read before it is
    // shown) would stay.
    if (!cell.waits) cell.value = cell.stored;
  }
  r.loaded = true;
  return true;
}

ProjectDocument::Row* ProjectDocument::row(int throughline) {
  if (!load(throughline)) return nullptr;
  return &m_rows.at(static_cast<size_t>(throughline - 1));
}

// Does not load: the result is also 0 while the row has not been read.
qint64 ProjectDocument::rowId(int throughline) const {
  if (!validThroughline(throughline)) return 0;
  return m_rows.at(static_cast<size_t>(throughline - 1)).id;
}

QVariant ProjectDocument::value(int throughline, const QString& column) {
  takeTyping();
  Row* r = row(throughline);
  if (!r) return {};
  // The cell of "spPattern" holds only the stored order, so waiting choices are merged in here;
  // otherwise the cell's value is the answer.
  if (column == kSpPattern && choiceWaits(*r)) return SD::joinPattern(shown(*r, r->storedDomain));
  const auto cell = r->cells.constFind(column);
  return cell == r->cells.constEnd() ? QVariant() : cell->value;
}

void ProjectDocument::setValue(int throughline, const QString& column, const QVariant& value,
                               const QObject* source) {
  Row* r = row(throughline);
  if (!r || !columns().contains(column)) return;
  if (column == kSpPattern) {
    // The whole order, chosen among the stored Domain.
    const Acts acts = SD::parseSignposts(value.toString());
    // Each act is compared by itself: only the acts that differ emit signals. No Domain is passed,
    // so the stored one applies.
    for (int act = 0; act < actCount; ++act)
      setSignpost(throughline, act, acts.at(static_cast<size_t>(act)), source);
    return;
  }
  set(throughline, r->cells[column], column, value, source);
}

void ProjectDocument::set(int throughline, Cell& cell, const QString& column, const QVariant& value,
                          const QObject* source) {
  // Also stops echoes: a panel that writes back the value it has just been told of causes no
  // further signal.
  if (same(cell.value, value)) return;
  cell.value = value;
  // Changed back to what is stored: nothing waits.
  cell.waits = !same(cell.value, cell.stored);
  if (throughline == 0)
    emit weavingChanged();
  else
    emit valueChanged(throughline, column, source);
  emit changed();
}

// Lays the choices over the stored order. With 2, 1, 4, 3 stored and -1, 3, -1, -1 chosen among
// the stored Domain, the acts show 2, 3, 4, 3; the same choices among another Domain show 0, 3, 0,
// 0.
ProjectDocument::Acts ProjectDocument::shown(const Row& r, qint64 domain) {
  Acts acts{};
  if (domain == r.storedDomain)
    acts = SD::parseSignposts(r.cells.value(kSpPattern).stored.toString());
  if (const auto chosen = r.chosen.constFind(domain); chosen != r.chosen.constEnd())
    for (size_t act = 0; act < acts.size(); ++act)
      if (chosen->at(act) >= 0) acts.at(act) = chosen->at(act);
  return acts;
}

// Choices among other Domains stay in the map without counting here, until stored() makes their
// Domain the stored one.
bool ProjectDocument::choiceWaits(const Row& r) { return r.chosen.contains(r.storedDomain); }

std::array<int, ProjectDocument::actCount> ProjectDocument::signposts(int throughline,
                                                                      qint64 domain) {
  Row* r = row(throughline);
  if (!r) return {};
  return shown(*r, domain >= 1 ? domain : r->storedDomain);
}

qint64 ProjectDocument::storedDomain(int throughline) {
  Row* r = row(throughline);
  return r ? r->storedDomain : 0;
}

void ProjectDocument::setSignpost(int throughline, int act, int signpost, const QObject* source,
                                  qint64 domain) {
  if (act < 0 || act >= actCount) return;
  Row* r = row(throughline);
  if (!r) return;
  const qint64 among = domain >= 1 ? domain : r->storedDomain;
  // A number out of range becomes 0, which is a real choice of no signpost, unlike -1, which means
  // that the act has no choice and shows what is stored.
  const int chosen = signpost >= 1 && signpost <= actCount ? signpost : 0;
  const auto at = static_cast<size_t>(act);
  if (shown(*r, among).at(at) == chosen) return;
  auto acts = r->chosen.find(among);
  // The first choice among this Domain: the other three acts start at -1, so they go on showing
  // what they showed before.
  if (acts == r->chosen.end()) {
    Acts none;
    none.fill(-1);
    acts = r->chosen.insert(among, none);
  }
  acts->at(at) = chosen;
  // Back to what is stored among the stored Domain: nothing of it waits.
  if (among == r->storedDomain &&
      SD::parseSignposts(r->cells.value(kSpPattern).stored.toString()).at(at) == chosen)
    acts->at(at) = -1;
  // An entry must hold at least one choice, since choiceWaits() and Snapshot::isEmpty() look only
  // at whether an entry exists.
  if (std::all_of(acts->begin(), acts->end(), [](int a) { return a < 0; })) r->chosen.erase(acts);
  emit valueChanged(throughline, kSpPattern, source);
  emit changed();
}

std::optional<CharacterRow> ProjectDocument::character(int slot, bool* failed) {
  takeTyping();
  if (failed) *failed = false;
  if (slot < 0 || slot >= characterCount) return std::nullopt;
  Character& c = m_characters.at(static_cast<size_t>(slot));
  if (!c.loaded) {
    CharacterRow row;
    const CharacterRecord::LoadResult read =
        Globals::db ? CharacterRecord::LoadRow(Globals::db.get(), slot, m_project, row)
                    : CharacterRecord::LoadResult::Failed;
    if (read == CharacterRecord::LoadResult::Failed) {
      if (failed) *failed = true;
      return std::nullopt;
    }
    // Any other result leaves stored empty: the project has no row for the slot. That counts as
    // loaded too, so it is not asked again.
    if (read == CharacterRecord::LoadResult::Loaded) c.stored = row;
    if (!c.waits) c.value = c.stored;
    c.loaded = true;
  }
  return c.value;
}

void ProjectDocument::setCharacter(int slot, const CharacterRow& row, const QObject* source) {
  bool failed = false;
  if (slot < 0 || slot >= characterCount) return;
  const std::optional<CharacterRow> now = character(slot, &failed);
  // Where the project has no character for the slot, any row given is a change, even one equal to
  // the archetype's defaults.
  if (failed || (now && *now == row)) return;
  Character& c = m_characters.at(static_cast<size_t>(slot));
  c.value = row;
  c.waits = c.value != c.stored;
  emit characterChanged(slot, source);
  emit changed();
}

void ProjectDocument::setProjectRow(const QList<QList<Narvex::StoredValue>>& parts) {
  m_projectRow = parts;
  // The count tells one press from the next, so that stored() does not clear a row that was set
  // while an older one was being written.
  ++m_projectRowCount;
  emit changed();
}

const QStringList& ProjectDocument::fieldNames() {
  // Genre notes come last because they live in another table; changes() lists the waiting fields
  // in this order.
  static const QStringList names = narrativeColumns() + QStringList{kGenreNotes};
  return names;
}

bool ProjectDocument::loadFields() {
  if (m_fieldsLoaded) return true;
  if (!Globals::db) return false;
  Db& db = *Globals::db;
  QVariantMap stored;
  {
    // Each query has a block of its own, so it is destroyed before the next one starts. A project
    // without a narrative row is no failure: its columns simply stay null.
    Query query(db, QStringLiteral("SELECT * FROM StorySGNarrative WHERE Narvex_id=?"));
    if (query.bind({m_project}) && query.next())
      for (const QString& column : narrativeColumns()) stored.insert(column, query.value(column));
    if (query.failed()) {
      reportQueryError(query.error());
      return false;
    }
  }
  {
    Query query(db, QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=?"));
    if (query.bind({m_project}) && query.next()) stored.insert(kGenreNotes, query.value(0));
    if (query.failed()) {
      reportQueryError(query.error());
      return false;
    }
  }
  for (const QString& name : fieldNames()) {
    // Reached only when both queries succeeded, so stored values never come from just one of the
    // two tables.
    Cell& cell = m_fields[name];
    cell.stored = stored.value(name);
    if (!cell.waits) cell.value = cell.stored;
  }
  m_fieldsLoaded = true;
  return true;
}

QVariant ProjectDocument::field(const QString& name, bool* failed) {
  takeTyping();
  const bool read = loadFields();
  if (failed) *failed = !read;
  // An unknown name gives a null value without adding a cell, and failed stays false for it.
  return read ? m_fields.value(name).value : QVariant();
}

void ProjectDocument::setField(const QString& name, const QVariant& value, const QObject* source) {
  if (!fieldNames().contains(name) || !loadFields()) return;
  Cell& cell = m_fields[name];
  if (same(cell.value, value)) return;
  cell.value = value;
  cell.waits = !same(cell.value, cell.stored);
  emit fieldChanged(name, source);
  emit changed();
}

std::optional<QString> ProjectDocument::weaving() {
  if (!m_weavingLoaded) {
    if (!Globals::db) return std::nullopt;
    const auto stored = WeavingStore::selectPattern(*Globals::db, m_project);
    if (!stored) return std::nullopt;
    m_weaving.stored = stored->pattern;
    if (!m_weaving.waits) m_weaving.value = m_weaving.stored;
    m_weavingLoaded = true;
  }
  return m_weaving.value.toString();
}

void ProjectDocument::setWeaving(const QString& pattern) {
  // The call also loads the stored order, which set() needs for its comparison; if that cannot be
  // read, the new pattern is dropped.
  if (!weaving()) return;
  set(0, m_weaving, QString(), pattern, nullptr);
}

// Loads nothing: a row that has not been read has no cells and no choices, so nothing of it waits.
bool ProjectDocument::waits(int throughline, const QString& column) const {
  takeTyping();
  if (throughline == 0) return m_weaving.waits;
  if (!validThroughline(throughline)) return false;
  const Row& r = m_rows.at(static_cast<size_t>(throughline - 1));
  if (column == kSpPattern) return choiceWaits(r);
  const auto cell = r.cells.constFind(column);
  return cell != r.cells.constEnd() && cell->waits;
}

bool ProjectDocument::charactersWait() const {
  takeTyping();
  for (const Character& c : m_characters)
    if (c.waits) return true;
  return false;
}

bool ProjectDocument::waits() const {
  takeTyping();
  if (m_weaving.waits || projectRowWaits()) return true;
  for (const Cell& cell : m_fields)
    if (cell.waits) return true;
  for (const Character& c : m_characters)
    if (c.waits) return true;
  for (const Row& r : m_rows) {
    // A choice among a Domain that is not stored does not count, because a write could not store
    // it. If Update! is about to store that Domain, its waiting row has already answered true
    // above.
    if (choiceWaits(r)) return true;
    for (const Cell& cell : r.cells)
      if (cell.waits) return true;
  }
  return false;
}

// Copies the waiting values and leaves their flags set, so that after a failed write the next
// snapshot takes them again, as they stand by then.
ProjectDocument::Snapshot ProjectDocument::changes() const {
  takeTyping();
  Snapshot snapshot;
  snapshot.project = m_project;
  snapshot.projectRow = m_projectRow;
  snapshot.projectRowCount = m_projectRowCount;
  for (int t = 1; t <= throughlineCount; ++t) {
    const Row& r = m_rows.at(static_cast<size_t>(t - 1));
    // In the order of the columns, so that a write is the same for the same changes.
    for (const QString& column : columns()) {
      const auto cell = r.cells.constFind(column);
      if (cell != r.cells.constEnd() && cell->waits)
        snapshot.changes.append({t, column, cell->value});
    }
    // Every choice, among whichever Domain: the write stores those of the Domain it finds
    // stored.
    snapshot.signposts.at(static_cast<size_t>(t - 1)) = r.chosen;
  }
  if (m_weaving.waits) snapshot.changes.append({0, QString(), m_weaving.value});
  for (int slot = 0; slot < characterCount; ++slot) {
    const Character& c = m_characters.at(static_cast<size_t>(slot));
    // A waiting slot whose value is empty has no row to write and is left out.
    if (c.waits && c.value) snapshot.characters.append({slot, *c.value});
  }
  for (const QString& name : fieldNames()) {
    const auto cell = m_fields.constFind(name);
    if (cell != m_fields.constEnd() && cell->waits) snapshot.fields.append({name, cell->value});
  }
  return snapshot;
}

void ProjectDocument::stored(const Snapshot& snapshot) {
  // Another project may have been opened while the write ran; its document must not take over
  // these values.
  if (snapshot.project != m_project) return;
  bool again = false;
  // Update! pressed again meanwhile: that one still waits.
  if (!snapshot.projectRow.isEmpty() && snapshot.projectRowCount == m_projectRowCount)
    m_projectRow.clear();
  QString title;
  for (const QList<Narvex::StoredValue>& part : snapshot.projectRow)
    for (const Narvex::StoredValue& v : part) {
      m_storedRow.insert(v.column.toLower(), v.value);
      if (v.column == QLatin1String("SDTitle")) title = v.value.toString();
    }
  for (const Change& change : snapshot.changes) {
    Cell* cell = nullptr;
    if (change.throughline == 0) {
      cell = &m_weaving;
    } else if (validThroughline(change.throughline)) {
      Row& r = m_rows.at(static_cast<size_t>(change.throughline - 1));
      // Looked up with find, not with the index operator, which would add a cell for an unknown
      // column.
      const auto found = r.cells.find(change.column);
      if (found != r.cells.end()) cell = &*found;
    }
    if (!cell) continue;
    cell->stored = change.value;
    // Changed again since it was taken: that still waits, even where it went back to what
    // was stored before this write.
    const bool waits = !same(cell->value, cell->stored);
    // Say A was stored, B was written, and the writer went back to A meanwhile. That cleared the
    // flag, but B is the stored value now, so A waits again and changed() has to announce it.
    if (waits && !cell->waits) again = true;
    cell->waits = waits;
  }
  for (const auto& [slot, row] : snapshot.characters) {
    Character& c = m_characters.at(static_cast<size_t>(slot));
    c.stored = row;
    // Characters follow the same rule as cells, compared as whole rows.
    const bool waits = c.value != c.stored;
    if (waits && !c.waits) again = true;
    c.waits = waits;
  }
  for (const auto& [name, value] : snapshot.fields) {
    const auto found = m_fields.find(name);
    if (found == m_fields.end()) continue;
    found->stored = value;
    const bool waits = !same(found->value, found->stored);
    if (waits && !found->waits) again = true;
    found->waits = waits;
  }
  for (int t = 1; t <= throughlineCount; ++t) {
    Row& r = m_rows.at(static_cast<size_t>(t - 1));
    const auto at = static_cast<size_t>(t - 1);
    const qint64 domain = snapshot.domains.at(at);
    // A Domain of -1 was not read by the write, so the row's Domain, order and choices stay as
    // they are.
    if (r.loaded && domain >= 0) {
      const qint64 was = r.storedDomain;
      r.storedDomain = domain;
      Cell& order = r.cells[kSpPattern];
      // A null pattern means that no order was written. Otherwise stored and value are set
      // together, since this cell never waits: choices live in chosen.
      if (!snapshot.patterns.at(at).isNull()) order.stored = order.value = snapshot.patterns.at(at);
      // The choices the write stored are the stored ones now; one made again meanwhile waits.
      if (const auto acts = r.chosen.find(domain); acts != r.chosen.end()) {
        // If 3 was written for an act and 4 chosen meanwhile, the order now holds 3 and the 4
        // stays; a choice equal to the order is finished and becomes -1.
        const Acts stored = SD::parseSignposts(order.stored.toString());
        for (size_t act = 0; act < acts->size(); ++act)
          if (acts->at(act) == stored.at(act)) acts->at(act) = -1;
        if (std::all_of(acts->begin(), acts->end(), [](int a) { return a < 0; }))
          r.chosen.erase(acts);
      }
      // This also catches choices made among a Domain that has only now become the stored one.
      if (choiceWaits(r)) again = true;
      // Another Domain stored (by Update!): the acts show the signposts chosen among it.
      if (was != domain) emit valueChanged(t, kSpPattern, nullptr);
    }
    const qint64 made = snapshot.madeRows.at(at);
    // Announced once per new id: a snapshot that names the id already known emits nothing.
    if (made > 0 && r.id != made) {
      r.id = made;
      emit rowMade(t, made);
    }
  }
  if (!snapshot.projectRow.isEmpty()) emit projectRowStored(m_project, title);
  if (again) emit changed();
}

void ProjectDocument::discard() {
  m_projectRow.clear();
  for (int t = 1; t <= throughlineCount; ++t) {
    Row& r = m_rows.at(static_cast<size_t>(t - 1));
    // Choices among every Domain are dropped, including those that waits() does not count, with
    // one signal for the throughline.
    if (!r.chosen.isEmpty()) {
      r.chosen.clear();
      emit valueChanged(t, kSpPattern, nullptr);
    }
    for (auto cell = r.cells.begin(); cell != r.cells.end(); ++cell) {
      if (!cell->waits) continue;
      // Flag and value are reset before the signal, so the cell already holds the stored value
      // when a panel answers it.
      cell->waits = false;
      cell->value = cell->stored;
      emit valueChanged(t, cell.key(), nullptr);
    }
  }
  if (m_weaving.waits) {
    m_weaving.waits = false;
    m_weaving.value = m_weaving.stored;
    emit weavingChanged();
  }
  for (int slot = 0; slot < characterCount; ++slot) {
    Character& c = m_characters.at(static_cast<size_t>(slot));
    if (!c.waits) continue;
    c.waits = false;
    // For a slot without a stored row this empties the value, so the archetype's defaults show
    // again.
    c.value = c.stored;
    emit characterChanged(slot, nullptr);
  }
  for (auto cell = m_fields.begin(); cell != m_fields.end(); ++cell) {
    if (!cell->waits) continue;
    cell->waits = false;
    cell->value = cell->stored;
    emit fieldChanged(cell.key(), nullptr);
  }
}

// The genre panel's list of the story's genres: loading, adding, updating, removing,
// restoring a stored genre into the pickers, the notes and the clearing of the panel.
#include "gui/genre/ctGenre.h"

#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/genre/GenreStore.h"
#include "core/model/Narvex.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/NarrativeBinding.h"
#include "gui/document/OpenDocument.h"
#include "gui/text/TextAreas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
// Tags of a list row: on column 0 the row's id, its pattern and its genre and sub-genre;
// on column 1 whether it is the main genre.
constexpr int kRowTag = Qt::UserRole;
constexpr int kPatternTag = Qt::UserRole + 1;
constexpr int kGenreTag = Qt::UserRole + 2;
constexpr int kSubGenreTag = Qt::UserRole + 3;
constexpr int kMainTag = Qt::UserRole;

const QString kAdd = QStringLiteral("Add genre!");
const QString kUpdate = QStringLiteral("Update genre!");

QTreeWidgetItem* selectedRow(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> rows = list->selectedItems();
  return rows.isEmpty() ? nullptr : rows.first();
}
}  // namespace

void ctGenre::DBLoadGenres() {
  const qint64 story = openProjectId();
  // Locked after a failure whose cause lasts: loaded again, the panel stores what waits first.
  if (m_protocol.savingFailed()) OpenDocument::storeNow();
  m_protocol.unlockSaving();
  lbGenre->clear();
  lbGenre_SelectionChanged();
  for (const GenreStore::ListedGenre& g : GenreStore::DBLoadGenres(story)) {
    auto* row = new QTreeWidgetItem(lbGenre, {g.mainGenre ? g.genre + QLatin1Char('*') : g.genre,
                                              g.tlshort, g.domain, g.question});
    row->setData(0, kRowTag, g.id);
    row->setData(0, kPatternTag, g.pattern);
    row->setData(0, kGenreTag, g.genreId);
    row->setData(0, kSubGenreTag, g.subGenreId);
    row->setData(1, kMainTag, g.mainGenre);
    row->setToolTip(3, g.question);
  }
  // The notes as the open project's document holds them (what waits to be stored included);
  // showing them writes nothing.
  m_fields->show();
}

void ctGenre::ClearFields() {
  lbGenre->clear();
  lbGenre_SelectionChanged();
  select(popGenreKind, 0);
  select(popCategory, 0);
  select(rgCategory, 0);
  select(rgTL, 0);
  cbMainGenre->setChecked(false);
  // Another project's notes must not stay on screen; emptying them stores nothing.
  m_protocol.unlockSaving();
  const QSignalBlocker quiet(taGenreNotes);
  TextAreas::setPlainText(taGenreNotes, QString());
}

void ctGenre::lbGenre_SelectionChanged() {
  const QTreeWidgetItem* row = selectedRow(lbGenre);
  btnRemoveGenre->setEnabled(row != nullptr);
  // An update needs the selected row: without one the button adds.
  btnAction->setText(row ? kUpdate : kAdd);
  if (!row) return;
  RestorePattern(row->data(0, kPatternTag).toString(), row->data(0, kGenreTag).toLongLong(),
                 row->data(0, kSubGenreTag));
  cbMainGenre->setChecked(row->data(1, kMainTag).toBool());
}

bool ctGenre::RestorePattern(const QString& pattern, qint64 genreId, const QVariant& subGenreId) {
  // Each position is checked against the rows the chain has just built before it is
  // assigned; the genre and sub-genre rows must also be the stored ones.
  const auto failFrom = [&](int part) {
    if (part <= 2) {
      select(popCategory, 0);
    } else if (part <= 4) {
      select(popGenre, 0);
    } else {
      select(popGenreSub, 0);
      GetExplanation();
    }
    Globals::MsgBox(QStringLiteral("Ooops - this genre cannot be shown in the pickers."),
                    QStringLiteral("Its stored choice does not fit the genre catalogue. Choose "
                                   "the genre again and press \"Update genre!\", or remove it."));
    return false;
  };
  const auto parts = GenreStore::ParsePattern(pattern);
  if (!parts) return failFrom(0);
  const GenreStore::Pattern& p = *parts;
  if (p[0] >= popGenreKind->count()) return failFrom(0);
  select(popGenreKind, p[0]);
  if (p[1] >= rgCategory->count()) return failFrom(1);
  select(rgCategory, p[1]);
  if (p[2] >= popCategory->count()) return failFrom(2);
  select(popCategory, p[2]);
  if (p[3] >= rgTL->count()) return failFrom(3);
  select(rgTL, p[3]);
  // A genre stored before the kind also narrowed the genre list may sit at another row
  // now; the stored genre is what counts.
  int genreRow = p[4];
  if (genreRow < 1 || genreRow >= popGenre->count() ||
      popGenre->itemData(genreRow).toLongLong() != genreId)
    genreRow = popGenre->findData(genreId);
  if (genreRow < 1) return failFrom(4);
  select(popGenre, genreRow);
  const bool subFits =
      p[5] < popGenreSub->count() &&
      (p[5] == 0 ? subGenreId.isNull()
                 : !subGenreId.isNull() &&
                       popGenreSub->itemData(p[5]).toLongLong() == subGenreId.toLongLong());
  if (!subFits) return failFrom(5);
  select(popGenreSub, p[5]);
  return true;
}

QString ctGenre::ConstructIdxPattern() const {
  return GenreStore::ConstructIdxPattern({popGenreKind->currentIndex(), rgCategory->selectedIndex(),
                                          popCategory->currentIndex(), rgTL->selectedIndex(),
                                          popGenre->currentIndex(), popGenreSub->currentIndex()});
}

void ctGenre::btnAction_Pressed() {
  if (openProjectId() < 1) {
    Dialogs::plain(QStringLiteral("Please select your story project before saving!"));
    return;
  }
  if (popGenre->currentIndex() < 1) {
    Dialogs::plain(QStringLiteral("Please select the genre before saving!"));
    return;
  }
  const bool stored =
      btnAction->text() == kUpdate && selectedRow(lbGenre) ? DBUpdateGenre() : DBSaveGenre();
  // A failed write says so and leaves the writer's choice in the pickers, to be tried again.
  if (!stored) return;
  btnAction->setText(kAdd);
  DBLoadGenres();
  select(popCategory, 0);
  cbMainGenre->setChecked(false);
}

namespace {
GenreStore::GenreChoice currentChoice(const ctGenre& panel, const QString& pattern) {
  GenreStore::GenreChoice c;
  c.storyId = openProjectId();
  c.throughlineId = panel.arrTLId.value(qMax(0, panel.rgTL->selectedIndex()), 2);
  c.genreId = panel.popGenre->currentData().toLongLong();
  if (panel.popGenreSub->currentIndex() >= 1) c.subGenreId = panel.popGenreSub->currentData();
  c.mainGenre = panel.cbMainGenre->isChecked();
  c.pattern = pattern;
  return c;
}
}  // namespace

bool ctGenre::DBSaveGenre() {
  return GenreStore::DBSaveGenre(currentChoice(*this, ConstructIdxPattern()));
}

bool ctGenre::DBUpdateGenre() {
  const QTreeWidgetItem* row = selectedRow(lbGenre);
  if (!row) return false;
  return GenreStore::DBSaveGenre(currentChoice(*this, ConstructIdxPattern()),
                                 row->data(0, kRowTag).toLongLong());
}

void ctGenre::btnRemoveGenre_Pressed() {
  const QTreeWidgetItem* row = selectedRow(lbGenre);
  if (!row) return;
  if (!GenreStore::DBRemoveGenre(row->data(0, kRowTag).toLongLong())) return;
  DBLoadGenres();
  btnAction->setText(kAdd);
  select(popCategory, 0);
}

#pragma once

#include "core/genre/NarrativeProtocol.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class RadioGroup;
namespace NarrativeBinding {
class Fields;
}

// The Genre sub-page: pickers that narrow the genre catalogue (kind, category, category
// value, genre, sub-genre) for a throughline with the explanation of the chosen genre, the
// list of the story's genres with add, update and remove, the main genre, the genre notes
// and the prompt that asks an AI assistant for the Overall Story's genres.
//
// The pickers form a chain: a choice on one refills the pickers below it. Code that sets a
// picker goes through select(), which runs the picker's handler itself, since the toolkit
// raises no change for a value set to what it already is.
class ctGenre final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctGenre)
public:
  explicit ctGenre(QWidget* parent = nullptr);

  bool isStartup() const { return m_isStartup; }
  // True shows the genre help; the list and notes load with DBLoadGenres. The flag guards
  // nothing: the notes take the writer's typing whatever it holds.
  void setIsStartup(bool value);
  // Where the help requests go (the page passes them to the window); nowhere until set.
  void setHelpSink(NarrativeProtocol::HelpSink sink) { m_protocol.help = std::move(sink); }

  // Fills the list and the notes for the open project.
  void DBLoadGenres();
  // Empties the list and the notes and puts the pickers back to their start.
  void ClearFields();

  // The picker state that storing reads.
  QStringList arrCategory;
  QStringList arrFields;
  qint64 idx = 0;
  QList<qint64> arrTLId;
  qint64 idDomain = 0;

  QTreeWidget* lbGenre = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label2 = nullptr;
  RadioGroup* rgTL = nullptr;
  QComboBox* popGenreKind = nullptr;
  RadioGroup* rgCategory = nullptr;
  QComboBox* popCategory = nullptr;
  QComboBox* popGenre = nullptr;
  QCheckBox* cbMainGenre = nullptr;
  QComboBox* popGenreSub = nullptr;
  QPlainTextEdit* taExplanation = nullptr;
  QPushButton* btnRemoveGenre = nullptr;
  QPushButton* btnAction = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* taGenreNotes = nullptr;

  // Handlers.
  void popGenreKind_SelectionChanged();
  void rgCategory_SelectionChanged(int index);
  void popCategory_SelectionChanged();
  void popGenre_SelectionChanged();
  void popGenreSub_SelectionChanged();
  void rgTL_SelectionChanged();
  void lbGenre_SelectionChanged();
  void btnAction_Pressed();
  void btnRemoveGenre_Pressed();
  void Button1_Pressed();

private:
  void buildLayout();
  void buildPickers();
  void connectHandlers();

  // Code's choices on the pickers, each followed by its handler.
  void select(QComboBox* picker, int row);
  void select(RadioGroup* group, int button);

  void GetItemsCategory();
  void GetGenres();
  void GetGenreSub();
  void GetExplanation();
  void GetExplanationSub();

  // True when the choice was stored; a failure has said why.
  bool DBSaveGenre();
  bool DBUpdateGenre();
  QString ConstructIdxPattern() const;
  // Puts the pickers back to a stored genre; false (after one "Ooops - " message) when the
  // stored choice no longer fits the catalogue, the pickers from there on at placeholders.
  bool RestorePattern(const QString& pattern, qint64 genreId, const QVariant& subGenreId);

  NarrativeProtocol m_protocol{QStringLiteral("SGGenre")};
  // The notes, bound to the open project's genre notes: locked after a write failed for a
  // lasting cause, until the list loads again or the panel is cleared.
  NarrativeBinding::Fields* m_fields = nullptr;
  bool m_isStartup = false;
};

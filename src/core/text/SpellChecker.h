#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <future>
#include <memory>

class Hunspell;

// Judges the spelling of words with an installed dictionary (a pair of .aff and .dic files
// of the Hunspell library). The dictionary is the first usable one for the preferred
// languages, else an English one; without one the checker stays inactive and accepts every
// word, silently. A dictionary whose word count is implausible, or that turns out to know
// none of its words once loaded, is no usable one. The dictionary loads in the background
// when load() is first called (the highlighters call it for the first text they see), so
// building a window never waits for it: until it has loaded every word is accepted, and
// changed() tells when the verdicts change (loaded, a word added or ignored).
// A dictionary judges only words written in the scripts of its own words: an Arabic or a
// Hindi word under an English dictionary is accepted, not marked.
// The program's own words (see setOwnWords) are accepted as the dictionary's words are.
// Words added to the dictionary are appended to a per-user word list (UTF-8, one word a
// line) that every checker made with the same file reads; when the list cannot be written
// the word is accepted until the checker ends, and the writer is told so once. Ignored
// words are accepted until the checker ends. Nothing here ever changes a text: callers
// only mark what it reports.
class SpellChecker final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SpellChecker)
public:
  struct Range {
    int start = 0;
    int length = 0;
  };

  // folders: where to look for dictionaries, in order; languages: preferred language tags
  // such as "de_DE" or "de-DE", best first; wordListFile: the per-user word list.
  SpellChecker(const QStringList& folders, const QStringList& languages,
               const QString& wordListFile, QObject* parent = nullptr);
  ~SpellChecker() override;

  // The checker of the program's text areas: the one set with setShared, else one made on
  // first use over the system's dictionaries, the system's languages and the user's word
  // list, owned by the application object.
  static SpellChecker* shared();
  // Puts checker (not owned) in place of the shared one until it is destroyed or replaced;
  // nullptr goes back to the system's.
  static void setShared(SpellChecker* checker);

  // DICPATH's folders, then the system's dictionary folders.
  static QStringList systemFolders();
  // The user's interface languages as the system gives them.
  static QStringList systemLanguages();
  // "Dictionary.txt" in the per-user data folder; empty when that cannot be formed.
  static QString userWordListFile();
  // The dictionaries among available (their names, such as "en_US") that serve the
  // preferred languages, best first: an exact match, then the same language in another
  // country (the language's own country first), then English (en_US, en_GB, any other).
  static QStringList candidates(const QStringList& languages, const QStringList& available);

  // The texts whose words are the program's own: the names and texts of its catalogue and
  // the fixed parts of the texts it writes into text areas, which a dictionary does not
  // know ("Throughlines"). Every checker asks source once, when its dictionary starts
  // loading (so that a start pays nothing for them), and accepts their words as the
  // dictionary's own, in the same letter cases ("NARVEX" for "Narvex"). Markup in the
  // texts (see blankMarkup) gives no words. The words never reach the word list. An empty
  // source (the default) gives none.
  using TextSource = std::function<QStringList()>;
  static void setOwnWords(TextSource source);
  static TextSource ownWords();

  // The state of a text whose markup blankMarkup() hides: outside markup, inside a tag
  // or inside a comment, as the text before a line leaves it.
  enum class Markup { Outside, InTag, InComment };
  // Replaces the markup of an HTML source line by spaces, keeping every other character
  // in its place: tags ("<b>", "</p>", "<a href=...>"), comments (which hold the help
  // texts' include keys, "<!-- INCLUDE Key -->") and character references ("&amp;",
  // "&#8212;"). state tells where the line starts (a tag or comment may run over several
  // lines) and is left where it ends. A "<" that starts no tag ("a < b") stays.
  static QString blankMarkup(QStringView line, Markup& state);

  // The dictionary in use (its name), empty when there is none.
  QString language() const { return m_language; }
  // True once a dictionary has loaded and judges words.
  bool isActive() const { return m_dictionary != nullptr; }
  // Starts loading the dictionary in the background, unless that has begun already.
  void load();
  // True while the dictionary loads.
  bool isLoading() const { return m_loading.valid(); }
  // Loads the dictionary and blocks until that has ended (at once when there is none).
  void waitUntilLoaded();

  // True when the word is spelt right, and always while the checker is inactive.
  bool isCorrect(const QString& word) const;
  // The misspelt words of text. Words are runs of letters with inner apostrophes; a hyphen
  // separates words; words with digits or underscores and anything in an address (a run
  // without spaces holding "://", "@" or beginning "www.") are not judged.
  QList<Range> misspelt(QStringView text) const;
  // The word of text that touches position (as misspelt() cuts words); length 0 for none.
  static Range wordAt(QStringView text, int position);
  // Corrections for a misspelt word, best first; none while inactive.
  QStringList suggestions(const QString& word) const;
  // Accepts the word from now on, in every checker that reads the same word list.
  void addToDictionary(const QString& word);
  // Accepts the word until this checker ends.
  void ignore(const QString& word);

signals:
  void changed();

private:
  class Codec;
  // A dictionary loaded in the background, with what the checker needs of it; no
  // dictionary when none of the files loaded words.
  struct Loaded {
    QString language;
    std::unique_ptr<Hunspell> dictionary;
    std::unique_ptr<Codec> codec;
    QSet<int> scripts;
  };
  static Loaded loadFirstUsable(const QStringList& files, const QStringList& ownTexts);
  void finishLoading();
  bool isInItsScripts(const QString& word) const;
  // Appends the word to the word list; false with the reason when it cannot.
  bool keep(const QString& word, QString* reason) const;
  void accept(const QString& word);
  std::string toDictionary(const QString& word, bool* ok) const;

  QString m_language;
  QString m_wordListFile;
  // The usable dictionaries' .aff and .dic files, in pairs, best first, while they wait to
  // be loaded: the first that loads words is taken.
  QStringList m_files;
  QSet<QString> m_personal;
  QSet<QString> m_accepted;
  std::future<Loaded> m_loading;
  std::unique_ptr<Hunspell> m_dictionary;
  std::unique_ptr<Codec> m_codec;
  // The scripts (QChar::Script) of the dictionary's words.
  QSet<int> m_scripts;
  bool m_toldListUnwritable = false;
  mutable QHash<QString, bool> m_verdicts;
};

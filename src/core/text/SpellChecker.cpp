#include "core/text/SpellChecker.h"

#include "core/app/AppPaths.h"
#include "core/app/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

#include <iconv.h>
#include <hunspell.hxx>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace {

QPointer<SpellChecker> g_set;
QPointer<SpellChecker> g_system;
SpellChecker::TextSource g_ownWords;

// The library does not judge longer words.
constexpr int kLongestWord = 100;
// Verdicts kept before the cache starts afresh.
constexpr int kMaxVerdicts = 50000;

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }
bool isApostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }

// Calls take(start, end, judged) for every word of text, as misspelt() and wordAt() cut
// words; judged is false for a word with digits or underscores.
template <typename Take>
void forEachWord(QStringView text, Take take) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    if (text[i].isSpace()) {
      ++i;
      continue;
    }
    // A run without spaces: skipped whole when it is an address.
    qsizetype runEnd = i;
    while (runEnd < n && !text[runEnd].isSpace()) ++runEnd;
    const QStringView run = text.sliced(i, runEnd - i);
    if (run.contains(u"://") || run.contains(u'@') ||
        run.startsWith(u"www.", Qt::CaseInsensitive)) {
      i = runEnd;
      continue;
    }
    while (i < runEnd) {
      if (!isWordChar(text[i])) {
        ++i;
        continue;
      }
      const qsizetype start = i;
      bool judged = true;
      while (i < runEnd) {
        const QChar c = text[i];
        if (isWordChar(c)) {
          if (c.isDigit() || c == u'_') judged = false;
          ++i;
        } else if (isApostrophe(c) && i + 1 < runEnd && text[i + 1].isLetter()) {
          ++i;
        } else {
          break;
        }
      }
      take(start, i, judged);
    }
  }
}

// The dictionary's encoding as its .aff file sets it (the library's default when it does
// not), empty when the file cannot be read.
QByteArray affEncoding(const QString& aff) {
  QFile f(aff);
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (int line = 0; line < 500 && !f.atEnd(); ++line) {
    QByteArray l = f.readLine().trimmed();
    if (line == 0 && l.startsWith("\xEF\xBB\xBF")) l = l.mid(3);
    if (l.startsWith("SET ") || l.startsWith("SET\t")) return l.mid(4).trimmed();
  }
  return QByteArrayLiteral("ISO8859-1");
}

// A .dic file starts with the number of its words. The library sizes its tables by it, so
// a count beyond what the file can hold (a word takes at least one byte) would have it ask
// for gigabytes or refuse the file.
bool hasPlausibleWordCount(const QString& dic) {
  QFile f(dic);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray first = f.readLine(64).trimmed();
  if (first.startsWith("\xEF\xBB\xBF")) first = first.mid(3);
  bool ok = false;
  const qint64 count = first.toLongLong(&ok);
  return ok && count > 0 && count <= f.size();
}

// The word of a line of a .dic file, in the file's encoding: what stands before its flags
// ("word/flags", where "\/" is a slash of the word) and its fields (after a tab).
std::string wordOfLine(QByteArray line) {
  const qsizetype tab = line.indexOf('\t');
  if (tab >= 0) line.truncate(tab);
  line = line.trimmed();
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line.at(i) == '\\' && i + 1 < line.size()) {
      line.remove(i, 1);
    } else if (line.at(i) == '/') {
      line.truncate(i);
      break;
    }
  }
  return line.toStdString();
}

bool isOfAnyScript(int script) {
  return script == QChar::Script_Common || script == QChar::Script_Inherited ||
         script == QChar::Script_Unknown;
}

// Calls take(script) for every letter of text that belongs to one script.
template <typename Take>
void forEachLetterScript(QStringView text, Take take) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (!QChar::isLetter(c)) continue;
    const int script = QChar::script(c);
    if (!isOfAnyScript(script) && !take(script)) return;
  }
}

// The character after a "<" that opens a tag, a comment or a declaration.
bool opensTag(QChar c) {
  return (c.unicode() < 128 && c.isLetter()) || c == u'/' || c == u'!' || c == u'?';
}

bool isAsciiLetterOrDigit(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

// The words of the texts that the dictionary is to accept, each once, their markup left out.
QSet<QString> wordsOf(const QStringList& texts) {
  QSet<QString> words;
  for (const QString& text : texts) {
    SpellChecker::Markup state = SpellChecker::Markup::Outside;
    const QString plain = SpellChecker::blankMarkup(text, state);
    forEachWord(plain, [&](qsizetype start, qsizetype end, bool judged) {
      if (judged && end - start <= kLongestWord) words.insert(plain.sliced(start, end - start));
    });
  }
  return words;
}

QString normalizedTag(const QString& tag) {
  QString t = tag;
  t = t.section(u'.', 0, 0).section(u'@', 0, 0);
  t.replace(u'-', u'_');
  return t;
}

QString languageOf(const QString& tag) { return normalizedTag(tag).section(u'_', 0, 0); }

}  // namespace

// Converts words between QString and the dictionary's encoding.
class SpellChecker::Codec final {
public:
  explicit Codec(QByteArray encoding) {
    // iconv would take an empty name for the locale's encoding.
    if (encoding.isEmpty()) return;
    const QByteArray upper = encoding.toUpper();
    if (upper == "UTF-8" || upper == "UTF8") {
      m_utf8 = true;
      return;
    }
    if (upper == "MICROSOFT-CP1251") encoding = "CP1251";
    if (upper == "TIS620-2533") encoding = "TIS-620";
    m_to = iconv_open(encoding.constData(), "UTF-8");
    m_from = iconv_open("UTF-8", encoding.constData());
  }
  ~Codec() {
    if (m_to != kNone) iconv_close(m_to);
    if (m_from != kNone) iconv_close(m_from);
  }
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;

  bool isValid() const { return m_utf8 || (m_to != kNone && m_from != kNone); }

  std::string encode(const QString& word, bool* ok) const {
    const QByteArray utf8 = word.toUtf8();
    if (m_utf8) {
      *ok = true;
      return utf8.toStdString();
    }
    return convert(m_to, std::string(utf8.constData(), std::size_t(utf8.size())), ok);
  }
  QString decode(const std::string& word) const {
    if (m_utf8) return QString::fromStdString(word);
    bool ok = false;
    const std::string utf8 = convert(m_from, word, &ok);
    return ok ? QString::fromStdString(utf8) : QString();
  }

private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(std::intptr_t{-1});

  static std::string convert(iconv_t cd, const std::string& in, bool* ok) {
    *ok = false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string source = in;
    std::vector<char> out(source.size() * 4 + 8);
    char* inPtr = source.data();
    std::size_t inLeft = source.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1)) return {};
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == std::size_t(-1)) return {};
    *ok = true;
    return std::string(out.data(), out.size() - outLeft);
  }

  bool m_utf8 = false;
  iconv_t m_to = kNone;
  iconv_t m_from = kNone;
};

SpellChecker::SpellChecker(const QStringList& folders, const QStringList& languages,
                           const QString& wordListFile, QObject* parent)
    : QObject(parent), m_wordListFile(wordListFile) {
  QFile list(wordListFile);
  if (!wordListFile.isEmpty() && list.open(QIODevice::ReadOnly | QIODevice::Text)) {
    while (!list.atEnd()) {
      const QString word = QString::fromUtf8(list.readLine()).trimmed();
      if (!word.isEmpty()) m_personal.insert(word);
    }
  }
  m_accepted = m_personal;

  // The dictionaries found, each name with its files, the first folder winning.
  QStringList names;
  QHash<QString, QString> folderOf;
  for (const QString& folder : folders) {
    const QStringList dics = QDir(folder).entryList({QStringLiteral("*.dic")}, QDir::Files);
    for (const QString& dic : dics) {
      const QString name = QFileInfo(dic).completeBaseName();
      if (folderOf.contains(name) ||
          !QFileInfo::exists(folder + u'/' + name + QStringLiteral(".aff")))
        continue;
      folderOf.insert(name, folder);
      names << name;
    }
  }
  // Every one that looks usable, best first: the loading takes the first that loads words.
  for (const QString& name : candidates(languages, names)) {
    const QString base = folderOf.value(name) + u'/' + name;
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    if (!hasPlausibleWordCount(dic) || !Codec(affEncoding(aff)).isValid()) continue;
    if (m_language.isEmpty()) m_language = name;
    m_files << aff << dic;
  }
}

SpellChecker::~SpellChecker() {
  if (m_loading.valid()) m_loading.wait();
}

void SpellChecker::setOwnWords(TextSource source) { g_ownWords = std::move(source); }

SpellChecker::TextSource SpellChecker::ownWords() { return g_ownWords; }

void SpellChecker::load() {
  if (m_files.isEmpty()) return;
  const QStringList files = std::exchange(m_files, {});
  // Read here, on the caller's thread (the catalogue's connection is not to be shared);
  // cut into words with the dictionary, in the background.
  const QStringList ownTexts = g_ownWords ? g_ownWords() : QStringList();
  m_loading = std::async(std::launch::async, [this, files, ownTexts] {
    Loaded loaded = loadFirstUsable(files, ownTexts);
    // Delivered only while this object lives: its destructor waits for this task first.
    QMetaObject::invokeMethod(
        this, [this] { finishLoading(); }, Qt::QueuedConnection);
    return loaded;
  });
}

SpellChecker::Loaded SpellChecker::loadFirstUsable(const QStringList& files,
                                                   const QStringList& ownTexts) {
  // Words of the .dic file tried on the loaded dictionary: it must know one of them.
  constexpr std::size_t kWordsTried = 100;
  for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
    const QString& aff = files.at(i);
    const QString& dic = files.at(i + 1);
    try {
      auto dictionary = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                   QFile::encodeName(dic).constData());
      auto codec =
          std::make_unique<Codec>(QByteArray::fromStdString(dictionary->get_dict_encoding()));
      QFile file(dic);
      if (!codec->isValid() || !file.open(QIODevice::ReadOnly)) continue;
      file.readLine();  // the word count
      std::vector<std::string> words;
      QSet<int> scripts;
      while (!file.atEnd()) {
        std::string word = wordOfLine(file.readLine());
        if (word.empty()) continue;
        forEachLetterScript(codec->decode(word), [&](int script) {
          scripts.insert(script);
          return true;
        });
        words.push_back(std::move(word));
      }
      const std::size_t step = std::max<std::size_t>(1, words.size() / kWordsTried);
      bool knowsItsWords = false;
      for (std::size_t k = 0; k < words.size() && !knowsItsWords; k += step)
        knowsItsWords = dictionary->spell(words[k]);
      if (!knowsItsWords) continue;
      for (const QString& word : wordsOf(ownTexts)) {
        bool ok = false;
        const std::string encoded = codec->encode(word, &ok);
        if (ok) dictionary->add(encoded);
      }
      return {QFileInfo(dic).completeBaseName(), std::move(dictionary), std::move(codec),
              std::move(scripts)};
    } catch (const std::exception&) {
      // A dictionary the library cannot take (out of memory on a broken file): the next.
    }
  }
  return {};
}

void SpellChecker::finishLoading() {
  if (!m_loading.valid()) return;
  Loaded loaded = m_loading.get();
  if (!loaded.dictionary) {
    // None loads words: as if there were no dictionary.
    m_language.clear();
    return;
  }
  m_language = loaded.language;
  m_codec = std::move(loaded.codec);
  m_scripts = std::move(loaded.scripts);
  m_dictionary = std::move(loaded.dictionary);
  for (const QString& word : std::as_const(m_accepted)) {
    bool ok = false;
    const std::string encoded = toDictionary(word, &ok);
    if (ok) m_dictionary->add(encoded);
  }
  m_verdicts.clear();
  emit changed();
}

void SpellChecker::waitUntilLoaded() {
  load();
  finishLoading();
}

std::string SpellChecker::toDictionary(const QString& word, bool* ok) const {
  *ok = false;
  return m_codec ? m_codec->encode(word, ok) : std::string();
}

bool SpellChecker::isCorrect(const QString& word) const {
  if (!m_dictionary || word.size() > kLongestWord || m_accepted.contains(word)) return true;
  const auto known = m_verdicts.constFind(word);
  if (known != m_verdicts.cend()) return *known;
  bool ok = false;
  // A word in a script the dictionary does not know, or that its encoding cannot hold, is
  // not its to judge.
  const std::string encoded = isInItsScripts(word) ? toDictionary(word, &ok) : std::string();
  const bool correct = !ok || m_dictionary->spell(encoded);
  if (m_verdicts.size() >= kMaxVerdicts) m_verdicts.clear();
  m_verdicts.insert(word, correct);
  return correct;
}

bool SpellChecker::isInItsScripts(const QString& word) const {
  bool known = true;
  forEachLetterScript(word, [&](int script) {
    known = m_scripts.contains(script);
    return known;
  });
  return known;
}

QList<SpellChecker::Range> SpellChecker::misspelt(QStringView text) const {
  QList<Range> result;
  if (!m_dictionary) return result;
  forEachWord(text, [&](qsizetype start, qsizetype end, bool judged) {
    if (judged && !isCorrect(text.sliced(start, end - start).toString()))
      result.append({int(start), int(end - start)});
  });
  return result;
}

QString SpellChecker::blankMarkup(QStringView line, Markup& state) {
  QString out = line.toString();
  const qsizetype n = line.size();
  const auto blank = [&out](qsizetype from, qsizetype to) {
    for (qsizetype k = from; k < to; ++k) out[k] = u' ';
  };
  qsizetype i = 0;
  while (i < n) {
    if (state != Markup::Outside) {
      const bool comment = state == Markup::InComment;
      const qsizetype end = comment ? line.indexOf(u"-->", i) : line.indexOf(u'>', i);
      const qsizetype stop = end < 0 ? n : end + (comment ? 3 : 1);
      blank(i, stop);
      if (end >= 0) state = Markup::Outside;
      i = stop;
    } else if (line[i] == u'<' && i + 1 < n && opensTag(line[i + 1])) {
      const bool comment = line.sliced(i).startsWith(u"<!--");
      state = comment ? Markup::InComment : Markup::InTag;
      const qsizetype opener = comment ? 4 : 1;
      blank(i, i + opener);
      i += opener;
    } else if (line[i] == u'&') {
      // A character reference: "&name;", "&#digits;" or "&#xhex;".
      qsizetype j = i + 1;
      if (j < n && line[j] == u'#') ++j;
      const qsizetype first = j;
      while (j < n && isAsciiLetterOrDigit(line[j])) ++j;
      if (j > first && j < n && line[j] == u';') {
        blank(i, j + 1);
        i = j + 1;
      } else {
        ++i;
      }
    } else {
      ++i;
    }
  }
  return out;
}

SpellChecker::Range SpellChecker::wordAt(QStringView text, int position) {
  Range found{position, 0};
  forEachWord(text, [&](qsizetype start, qsizetype end, bool judged) {
    if (judged && found.length == 0 && start <= position && position <= end)
      found = {int(start), int(end - start)};
  });
  return found;
}

QStringList SpellChecker::suggestions(const QString& word) const {
  QStringList result;
  bool ok = false;
  const std::string encoded = toDictionary(word, &ok);
  if (!m_dictionary || !ok) return result;
  for (const std::string& s : m_dictionary->suggest(encoded)) {
    const QString suggestion = m_codec->decode(s);
    if (!suggestion.isEmpty() && !result.contains(suggestion)) result << suggestion;
  }
  return result;
}

void SpellChecker::accept(const QString& word) {
  m_accepted.insert(word);
  bool ok = false;
  const std::string encoded = toDictionary(word, &ok);
  if (m_dictionary && ok) m_dictionary->add(encoded);
  m_verdicts.clear();
  emit changed();
}

void SpellChecker::addToDictionary(const QString& word) {
  const QString w = word.trimmed();
  if (w.isEmpty()) return;
  QString reason;
  const bool kept = m_personal.contains(w) || m_wordListFile.isEmpty() || keep(w, &reason);
  if (kept) m_personal.insert(w);
  accept(w);
  if (kept || m_toldListUnwritable) return;
  m_toldListUnwritable = true;
  Globals::MsgBox(
      QStringLiteral("\u201C%1\u201D was not added to your word list for good.").arg(w),
      QStringLiteral("It is accepted until Narvex ends, as is every word added while the list "
                     "cannot be written. The list %1 cannot be written: %2")
          .arg(QDir::toNativeSeparators(m_wordListFile), reason));
}

bool SpellChecker::keep(const QString& word, QString* reason) const {
  const QString folder = QFileInfo(m_wordListFile).absolutePath();
  if (!QDir().mkpath(folder)) {
    *reason = QStringLiteral("its folder cannot be made.");
    return false;
  }
  QByteArray line = word.toUtf8() + '\n';
  // A list whose last line has no line break of its own (written by hand, or cut short)
  // gets one first, so that the word is never glued to that line.
  QFile existing(m_wordListFile);
  if (existing.open(QIODevice::ReadOnly) && existing.size() > 0 &&
      existing.seek(existing.size() - 1) && existing.read(1) != "\n")
    line.prepend('\n');
  existing.close();
  QFile list(m_wordListFile);
  if (!list.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) ||
      list.write(line) != line.size() || !list.flush()) {
    *reason = list.errorString() + u'.';
    return false;
  }
  return true;
}

void SpellChecker::ignore(const QString& word) {
  const QString w = word.trimmed();
  if (!w.isEmpty()) accept(w);
}

SpellChecker* SpellChecker::shared() {
  if (g_set) return g_set;
  if (!g_system)
    g_system = new SpellChecker(systemFolders(), systemLanguages(), userWordListFile(),
                                QCoreApplication::instance());
  return g_system;
}

void SpellChecker::setShared(SpellChecker* checker) { g_set = checker; }

QStringList SpellChecker::systemFolders() {
  QStringList folders;
  for (const QString& dir : qEnvironmentVariable("DICPATH").split(u':', Qt::SkipEmptyParts))
    folders << dir;
  folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell")
          << QStringLiteral("/usr/share/myspell/dicts");
  return folders;
}

QStringList SpellChecker::systemLanguages() { return QLocale::system().uiLanguages(); }

QString SpellChecker::userWordListFile() {
  const QString dir = AppPaths::dataDir();
  return dir.isEmpty() ? QString() : dir + QStringLiteral("/Dictionary.txt");
}

QStringList SpellChecker::candidates(const QStringList& languages, const QStringList& available) {
  QStringList result;
  const auto take = [&](const QString& name) {
    if (!result.contains(name)) result << name;
  };
  QStringList sorted = available;
  sorted.sort(Qt::CaseInsensitive);
  const auto sameLanguage = [&](const QString& language) {
    // The language's own country first (de_DE for de), then the others in name order.
    for (const QString& name : std::as_const(sorted))
      if (normalizedTag(name).compare(language + u'_' + language, Qt::CaseInsensitive) == 0)
        take(name);
    for (const QString& name : std::as_const(sorted))
      if (languageOf(name).compare(language, Qt::CaseInsensitive) == 0) take(name);
  };
  for (const QString& tag : languages) {
    const QString wanted = normalizedTag(tag);
    if (wanted.isEmpty()) continue;
    for (const QString& name : std::as_const(sorted))
      if (normalizedTag(name).compare(wanted, Qt::CaseInsensitive) == 0) take(name);
    sameLanguage(languageOf(wanted));
  }
  for (const QString& english : {QStringLiteral("en_US"), QStringLiteral("en_GB")})
    for (const QString& name : std::as_const(sorted))
      if (normalizedTag(name).compare(english, Qt::CaseInsensitive) == 0) take(name);
  sameLanguage(QStringLiteral("en"));
  return result;
}

#include "core/pages/PageCut.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <future>
#include <iterator>
#include <vector>

namespace {
constexpr char16_t kFirstMarker = 0xE000;
constexpr char16_t kLastMarker = 0xF8FF;
constexpr char16_t kLineSeparator = 0x2028;
// Runs of fewer characters in all are read on the calling thread alone.
constexpr qsizetype kReadAloneUpTo = 200000;

bool startsWith(QStringView html, qsizetype at, QLatin1StringView word) {
  return html.sliced(at).startsWith(word, Qt::CaseInsensitive);
}

// A blank the toolkit folds into one with those beside it.
bool isBlank(char32_t c) {
  // No blank stands between U+00A0 and U+1680, nor after U+3000: most letters are told
  // without looking them up.
  if ((c > 0xA0 && c < 0x1680) || c > 0x3000) return false;
  return QChar::isSpace(c) && c != QChar::Nbsp && c != QChar::ParagraphSeparator;
}

// Whether a part of the page asks for its blanks to be kept: a "<pre>" or a white-space
// style.
bool keepsBlanks(QStringView part) {
  return part.contains(QLatin1StringView("<pre"), Qt::CaseInsensitive) ||
         part.contains(QLatin1StringView("white-space"), Qt::CaseInsensitive);
}

// A character that stands in the HTML as it is shown: no markup, blank or end of a
// paragraph or a frame.
bool isPlain(QChar c) {
  const char16_t u = c.unicode();
  return u != u'<' && u != u'&' && u != 0 && u != QChar::ParagraphSeparator && u != 0xFDD0 &&
         u != 0xFDD1 && !isBlank(u);
}

// The length of the tag or comment that starts at at ("<"), through its ">"; 0 when it does
// not end.
qsizetype tagLength(QStringView html, qsizetype at) {
  if (startsWith(html, at, QLatin1StringView("<!--"))) {
    const qsizetype end = html.indexOf(QLatin1StringView("-->"), at + 4);
    return end < 0 ? 0 : end + 3 - at;
  }
  char16_t quote = 0;
  for (qsizetype i = at + 1; i < html.size(); ++i) {
    const char16_t c = html[i].unicode();
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      return i + 1 - at;
    }
  }
  return 0;
}

// The name of the element a tag opens, as written; empty for a closing tag or a comment.
QStringView openedElement(QStringView tag) {
  qsizetype end = 1;
  while (end < tag.size() && tag[end].isLetterOrNumber()) ++end;
  return tag.sliced(1, end - 1);
}

bool isElement(QStringView name, QLatin1StringView element) {
  return name.compare(element, Qt::CaseInsensitive) == 0;
}

// An entity at at ("&"): its character, or 0 when the toolkit reads the "&" as itself
// (no name and ";" follow it), or -1 when it is one this reading leaves to the toolkit.
// length is the entity's length in the HTML.
qint64 entity(QStringView html, qsizetype at, qsizetype& length) {
  qsizetype end = at + 1;
  while (end < html.size() && end - at <= 12 &&
         (html[end].isLetterOrNumber() || (end == at + 1 && html[end] == u'#')))
    ++end;
  if (end == at + 1 || end >= html.size() || html[end] != u';') return 0;
  const QStringView name = html.sliced(at + 1, end - at - 1);
  if (name == u"#") return 0;
  length = end + 1 - at;
  static const std::pair<QLatin1StringView, char16_t> named[] = {
      {QLatin1StringView("lt"), u'<'},    {QLatin1StringView("gt"), u'>'},
      {QLatin1StringView("amp"), u'&'},   {QLatin1StringView("quot"), u'"'},
      {QLatin1StringView("apos"), u'\''}, {QLatin1StringView("nbsp"), QChar::Nbsp}};
  for (const auto& [word, c] : named)
    if (name == word) return c;
  if (name.size() < 2 || name[0] != u'#') return -1;
  const bool hex = name[1] == u'x' || name[1] == u'X';
  bool ok = false;
  const qint64 c = name.sliced(hex ? 2 : 1).toLongLong(&ok, hex ? 16 : 10);
  // The characters that read as they are written, and the blanks; others the toolkit reads
  // in ways of its own (as Windows-1252, or a paragraph's end).
  if (!ok || (c < 0x20 && !isBlank(char32_t(c))) || (c >= 0x7F && c <= 0x9F) ||
      (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
    return -1;
  return c;
}

// A run of text and line breaks read as the toolkit shows it, as its first shown
// character starts it: text gets what it shows up to its last shown character, and end
// where that character ends in the HTML. False when the run holds what this reading leaves
// to the toolkit.
bool readRun(QStringView html, QString& text, qsizetype& end) {
  enum { AfterShown, AfterBlank, AfterBreak } last = AfterBreak;
  text.reserve(html.size());
  qsizetype shownLength = 0;
  end = 0;
  for (qsizetype at = 0; at < html.size();) {
    // A stretch of characters shown as they stand goes in at once.
    qsizetype plain = at;
    while (plain < html.size() && isPlain(html[plain])) ++plain;
    if (plain > at) {
      text += html.sliced(at, plain - at);
      at = plain;
      last = AfterShown;
      shownLength = text.size();
      end = at;
      continue;
    }
    const QChar c = html[at];
    qsizetype length = 1;
    char32_t shown = c.unicode();
    if (c == u'<') {
      length = tagLength(html, at);
      if (length == 0) return false;
      text += QChar(kLineSeparator);
      last = AfterBreak;
      at += length;
      continue;
    }
    if (c == u'&') {
      const qint64 read = entity(html, at, length);
      if (read < 0) return false;
      if (read > 0) shown = char32_t(read);
    }
    if (shown == 0 || shown == QChar::ParagraphSeparator || shown == 0xFDD0 || shown == 0xFDD1)
      return false;
    at += length;
    if (isBlank(shown)) {
      if (last == AfterShown) {
        text += QLatin1Char(' ');
        last = AfterBlank;
      }
      continue;
    }
    if (QChar::requiresSurrogates(shown)) {
      text += QChar(QChar::highSurrogate(shown));
      text += QChar(QChar::lowSurrogate(shown));
    } else {
      text += QChar(char16_t(shown));
    }
    last = AfterShown;
    shownLength = text.size();
    end = at;
  }
  text.truncate(shownLength);
  return true;
}

// Where the first shown character of the run starts: past its blanks and line breaks.
qsizetype firstShown(QStringView run) {
  qsizetype at = 0;
  while (at < run.size()) {
    qsizetype length = 1;
    if (run[at] == u'<') {
      length = std::max<qsizetype>(1, tagLength(run, at));
    } else if (run[at] == u'&') {
      const qint64 read = entity(run, at, length);
      if (read <= 0 || !isBlank(char32_t(read))) return at;
    } else if (!isBlank(run[at].unicode())) {
      return at;
    }
    at += length;
  }
  return at;
}

// A character that stands nowhere in the page, from the private use area; null when
// each does.
QChar freeMarker(QStringView page) {
  std::vector<bool> used(kLastMarker - kFirstMarker + 1);
  for (const QChar c : page)
    if (c.unicode() >= kFirstMarker && c.unicode() <= kLastMarker)
      used[c.unicode() - kFirstMarker] = true;
  for (char16_t c = kFirstMarker; c <= kLastMarker; ++c)
    if (!used[c - kFirstMarker]) return QChar(c);
  return {};
}

// A long run of the page, from start to end, and what reading it gave.
struct Run {
  qsizetype start = 0;
  qsizetype end = 0;
  bool read = false;
  QString text;
  // Where the text ends in the HTML, from start.
  qsizetype length = 0;
};

void readLongRun(QStringView html, Run& run) {
  run.start += firstShown(html.sliced(run.start, run.end - run.start));
  run.read = run.start < run.end &&
             readRun(html.sliced(run.start, run.end - run.start), run.text, run.length);
}

// Reads the runs, each on its own: the texts of a large page on several threads at once,
// since copying them is most of what cutting the page costs.
void readRuns(QStringView html, std::vector<Run>& runs) {
  qsizetype length = 0;
  for (const Run& run : runs) length += run.end - run.start;
  const int threads =
      length < kReadAloneUpTo ? 1 : std::clamp(QThread::idealThreadCount(), 1, int(runs.size()));
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t n = next++; n < runs.size(); n = next++) readLongRun(html, runs[n]);
  };
  std::vector<std::future<void>> helpers;
  for (int n = 1; n < threads; ++n) helpers.push_back(std::async(std::launch::async, work));
  work();
  for (std::future<void>& helper : helpers) helper.wait();
}
}  // namespace

PageCut::PageCut(const QString& page) : m_page(page), m_html(page) {
  const QStringView html(page);
  m_marker = freeMarker(html);
  if (m_marker.isNull()) return;
  qsizetype at = 0;
  if (const qsizetype body = html.indexOf(QLatin1StringView("<body"), 0, Qt::CaseInsensitive);
      body >= 0) {
    const qsizetype length = tagLength(html, body);
    if (length == 0) return;
    at = body + length;
  }
  // Blanks are asked to be kept in the head, in a tag or in what follows the last text
  // looked at; the text between the tags asks for nothing (a "<" stands in it as "&lt;").
  if (keepsBlanks(html.first(at))) return;
  // The long runs, found first and read after.
  std::vector<Run> runs;
  qsizetype run = -1;
  const auto endRun = [&](qsizetype end) {
    if (run >= 0 && end - run > kCutFrom) runs.push_back(Run{run, end, false, {}, 0});
  };
  while (at < html.size()) {
    if (html[at] != u'<') {
      if (run < 0) run = at;
      const qsizetype tag = html.indexOf(u'<', at);
      at = tag < 0 ? html.size() : tag;
      continue;
    }
    const qsizetype length = tagLength(html, at);
    if (length == 0) break;
    const QStringView tag = html.sliced(at, length);
    // A tag of five characters at the most holds a "<pre" only at its start.
    if ((tag.size() > 5 || tag.startsWith(QLatin1StringView("<pre"), Qt::CaseInsensitive)) &&
        keepsBlanks(tag))
      return;
    const QStringView element = openedElement(tag);
    if (isElement(element, QLatin1StringView("br"))) {
      if (run < 0) run = at;
      at += length;
      continue;
    }
    endRun(at);
    run = -1;
    // What an element of these holds is no text of the page.
    static const QLatin1StringView raw[] = {
        QLatin1StringView("style"), QLatin1StringView("script"),   QLatin1StringView("title"),
        QLatin1StringView("head"),  QLatin1StringView("textarea"), QLatin1StringView("xmp")};
    if (std::any_of(std::begin(raw), std::end(raw),
                    [element](QLatin1StringView name) { return isElement(element, name); }))
      break;
    at += length;
  }
  if (at >= html.size()) endRun(html.size());
  if (runs.empty() || (at < html.size() && keepsBlanks(html.sliced(at)))) return;
  readRuns(html, runs);
  QString cut;
  cut.reserve(html.size() / 16);
  qsizetype copied = 0;
  for (Run& read : runs) {
    if (!read.read) continue;
    cut += html.sliced(copied, read.start - copied);
    cut += m_marker;
    copied = read.start + read.length;
    m_texts << std::move(read.text);
  }
  if (m_texts.isEmpty()) return;
  cut += html.sliced(copied);
  m_html = cut;
}

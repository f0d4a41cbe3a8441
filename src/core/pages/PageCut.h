#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// A page with its long texts taken out. The toolkit reads HTML at about a microsecond a
// character, so a report of a project whose notes hold millions of characters took many
// seconds to read before any of it showed; the HTML around the texts is small. A long text
// is a run of text and line breaks ("<br>") in the page's body, over kCutFrom characters of
// HTML; each is replaced in html() by one marker character, which no other character of the
// page is, and texts() holds it as the toolkit would show it: its entities read, each run of
// blanks and line ends one blank (none after a line break), each "<br>" a line separator
// (U+2028). The first and last character of a text are shown ones, so that the blanks
// around it read as they did. A run that holds what is not read that simply (an entity not
// among the common ones, a character that starts a paragraph or a frame) stays in the HTML,
// and a page that keeps its blanks (a "<pre>", a white-space style) or that holds every
// character that could mark is kept whole.
class PageCut final {
public:
  // Runs of more characters than this are cut out.
  static constexpr qsizetype kCutFrom = 1000;

  PageCut() = default;
  explicit PageCut(const QString& page);

  // The page as given.
  const QString& page() const { return m_page; }
  // The page with a marker where each text stood; the page itself when nothing was cut.
  const QString& html() const { return m_html; }
  QChar marker() const { return m_marker; }
  // The texts cut out, in the page's order.
  const QStringList& texts() const { return m_texts; }

private:
  QString m_page;
  QString m_html;
  QChar m_marker;
  QStringList m_texts;
};

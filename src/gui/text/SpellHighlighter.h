#pragma once

#include "core/text/SpellChecker.h"

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextBlock;
class QTextDocument;
class QWidget;

// Underlines the misspelt words of one document with a red wavy line. The marks are
// formatting of the view only (the layout's extra formats): they never reach the
// document's text, its HTML or its undo history. The library's highlighter checks only
// the paragraphs whose text changed; a paragraph longer than kLongestCheckedBlock is left
// unmarked, so that typing in a huge text without line breaks never checks it whole.
// A document longer than kCheckedWholeUpTo that has a view is checked only where the view
// shows it, whenever the view is painted: the library's highlighter, which goes over every
// character of every changed paragraph, lets go of it meanwhile, so that loading a long
// text costs a screenful of checking instead of all of it. Its marks are then the view's
// extra selections, which the view draws over the text: marks in the layout would have
// the view lay out their paragraphs anew, and a styled text area that is still laying out
// a long text bit by bit stops doing so then (the rest of the text would show blank).
// The paragraphs in view are found by their place, never by walking the text.
// A highlighter made to skip markup judges no word of a tag, comment or character reference
// (an HTML source as the help editor shows it, see SpellChecker::blankMarkup); a tag that
// runs over several paragraphs is followed from one to the next.
// The checker's dictionary is loaded once the view shows a text (or, without a view, once
// there is a text), so that a window full of empty or hidden areas opens without it.
class SpellHighlighter final : public QSyntaxHighlighter {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SpellHighlighter)
public:
  static constexpr int kLongestCheckedBlock = 20000;
  static constexpr int kCheckedWholeUpTo = 100000;

  // Made as a child of the document; checker may be nullptr (nothing is marked). view is
  // the widget that shows the document, if any.
  SpellHighlighter(QTextDocument* document, SpellChecker* checker, QWidget* view = nullptr,
                   bool skipMarkup = false);
  // Takes its marks away, without a change signal of the document.
  ~SpellHighlighter() override;

  SpellChecker* checker() const { return m_checker; }
  // Marks the whole document anew, without a change signal of the document.
  void refresh();
  // The highlighter of the document, nullptr when it has none.
  static SpellHighlighter* of(const QTextDocument* document);
  // The text of the paragraph as it is judged: its markup blanked when markup is skipped.
  QString checkedText(const QTextBlock& block) const;

protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void loadWhenShown();
  bool isLong() const;
  // Called on every change of the document, before the library's highlighter hears of it:
  // lets go of a document that has grown long, takes one back that has become short.
  void documentChanging();
  // Takes away the marks the library's highlighter left in the layout.
  void clearLayoutMarks();
  // Marks the paragraphs in view, on the next turn of the event loop.
  void checkInViewSoon();
  void checkInView();

  QPointer<SpellChecker> m_checker;
  QPointer<QWidget> m_view;
  QPointer<QTextDocument> m_document;
  QTextCharFormat m_format;
  // While set, the document is long and marked in view only, by the view's extra
  // selections.
  bool m_inViewOnly = false;
  bool m_checkScheduled = false;
  bool m_skipMarkup = false;
};

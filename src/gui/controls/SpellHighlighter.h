#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class SpellChecker;
class QTextDocument;
class QWidget;

// Underlines the misspelt words of one document with a red wavy line. The marks are
// formatting of the view only (the layout's extra formats): they never reach the
// document's text, its HTML or its undo history. The library's highlighter checks only
// the paragraphs whose text changed; a paragraph longer than kLongestCheckedBlock is left
// unmarked, so that typing in a huge text without line breaks never checks it whole.
// The checker's dictionary is loaded once the view shows a text (or, without a view, once
// there is a text), so that a window full of empty or hidden areas opens without it.
class SpellHighlighter final : public QSyntaxHighlighter {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SpellHighlighter)
public:
  static constexpr int kLongestCheckedBlock = 20000;

  // Made as a child of the document; checker may be nullptr (nothing is marked). view is
  // the widget that shows the document, if any.
  SpellHighlighter(QTextDocument* document, SpellChecker* checker, QWidget* view = nullptr);

  SpellChecker* checker() const { return m_checker; }
  // Marks the whole document anew, without a change signal of the document.
  void refresh();
  // The highlighter of the document, nullptr when it has none.
  static SpellHighlighter* of(const QTextDocument* document);

protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void loadWhenShown();

  QPointer<SpellChecker> m_checker;
  QPointer<QWidget> m_view;
  QTextCharFormat m_format;
};

#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>

class QTextCursor;
class QTextDocument;
class QWidget;

namespace TextAreaState {
// A rich text area lays a text out several times slower than a plain one: a part of
// TextAreas::kFilledPerStep characters stood the Weaving page's notes still for a tenth of a
// second and more, so that showing the page with a note of 8,000,000 characters stood the window
// still for up to 300 ms. It takes the text at once up to kRichFilledAtOnceUpTo characters, and
// in parts of about kRichFilledPerStep.
inline constexpr qsizetype kRichFilledAtOnceUpTo = 50000;
inline constexpr qsizetype kRichFilledPerStep = 10000;

// Where the part of the text from from that the area takes in one step ends: after the last
// line end within the area's part (TextAreas::kFilledPerStep characters, kRichFilledPerStep in a
// rich text area), else between two whole characters (never between a CR and its LF, which the
// area takes as one line end).
qsizetype partEnd(const QWidget* area, const QString& text, qsizetype from);
// Where the part of the text that the text area shows at once ends; -1 when it takes the text
// whole at once (up to TextAreas::kFilledAtOnceUpTo characters, kRichFilledAtOnceUpTo in a
// rich text area).
qsizetype firstPartEnd(const QWidget* area, const QString& text);

// A text area, plain or rich, takes a text into its document in one call, which for a text of
// millions of characters stood the window still for a second or more. Given a long text, the area
// shows its start at once and takes the rest in parts on the next turns of the event loop, for
// about kFillTurnMs a turn, read-only until the writer types: whoever reads its text meanwhile
// reads the text given (see kFilling), and the parts are no change anyone hears of.
//
// A key pressed within the part shown goes in at once where the writer pressed it, and the rest
// goes on coming in after that part, on later turns as before: putting all of the rest in first
// stood the window still for half a second and more. From then on the area takes keys, and its
// text is its own text with the rest still to come (wholeText), a change its owner hears of and
// saves whole. What the writer types meanwhile Undo takes back as ever, and Undo takes back no
// part: the parts go in as no undo step of the area's document, and leave its steps as they are
// (each part clears only what Redo would do again; keys typed before and after a part are steps
// of their own). The end of the part shown stands for the end of
// the text, a cursor there going on with the parts: a key there, or one that reaches past the
// part (Ctrl+End, Select All), has the rest put in first and then goes in, as into the whole
// text; so does any key in an area that holds its text or is read-only of its own. A text given
// anew, or the area's end, ends it.
class Filler final : public QObject {
public:
  static constexpr int kFillTurnMs = 20;

  // area: a plain or a rich text area.
  Filler(QWidget* area, QString text, qsizetype from);

  // The filler at work on the area; null when none is.
  static Filler* of(const QWidget* area);
  // Leaves the rest of the text: the area is given another.
  void stop();
  // True once the writer has typed into the part shown.
  bool typedIn() const { return m_typedIn; }
  // The area's text as it will be once whole: its own text, with the rest still to come as the
  // area will read it.
  QString wholeText() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fillMore();
  // Whether the key (or input method's text) may go into the part shown: it reaches nothing
  // that is still to come.
  bool takesInPart(const QEvent* event) const;
  // Whether the key is a modifier, pressed alone before the key it changes.
  static bool isModifier(int key);
  // The text whole: the area as it was before, and its text kept as for a text given at once.
  void finish();
  // Whether the area's own text of the part reads as the part: it holds no line end but LF,
  // nor a character the area takes for one.
  static bool readsAsGiven(QStringView part);
  void putPart();
  // The area as it was before: editable again unless it holds the text or is read-only of its
  // own.
  static void end(QWidget* area);

  // The area's document and cursor, of a plain or a rich text area.
  static QTextDocument* documentOf(const QWidget* area);
  static QTextCursor cursorOf(const QWidget* area);
  static void setCursorOf(QWidget* area, const QTextCursor& cursor);

  QWidget* m_area;
  QString m_text;
  qsizetype m_from;
  // Whether the parts put in so far read in the area as they were given (readsAsGiven).
  bool m_asGiven;
  QTimer m_turns;
  bool m_done = false;
  bool m_typedIn = false;
};
}  // namespace TextAreaState

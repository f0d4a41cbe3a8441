#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>

class QPlainTextEdit;
class QWidget;

namespace TextAreaState {
// Where the part of the text from from that an area takes in one step ends: after the last
// line end within TextAreas::kFilledPerStep characters, else between two whole characters
// (never between a CR and its LF, which the area takes as one line end).
qsizetype partEnd(const QString& text, qsizetype from);

// A text area takes a text into its document in one call, which for a text of millions of
// characters stood the window still for a second or more. Given a long text, the area shows
// its start at once and takes the rest in parts on the next turns of the event loop, for about
// kFillTurnMs a turn, read-only until the text is whole: no key lands in a half-filled text.
// A key pressed meanwhile has the rest put in at once and then goes in, as into the whole text.
// Whoever reads its text meanwhile reads the text given (see kFilling); the parts are no
// change anyone hears of. A text given anew, or the area's end, ends it.
class Filler final : public QObject {
public:
  static constexpr int kFillTurnMs = 20;

  Filler(QPlainTextEdit* area, QString text, qsizetype from);

  // The filler at work on the area; null when none is.
  static Filler* of(const QWidget* area);
  // Leaves the rest of the text: the area is given another.
  void stop();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fillMore();
  // The text whole: the area as it was before, and its text kept as for a text given at once.
  void finish();
  // Whether the area's own text of the part reads as the part: it holds no line end but LF,
  // nor a character the area takes for one.
  static bool readsAsGiven(QStringView part);
  void putPart();
  // The area as it was before: editable again unless it holds the text or is read-only of its
  // own.
  static void end(QWidget* area);

  QPlainTextEdit* m_area;
  QString m_text;
  qsizetype m_from;
  // Whether the parts put in so far read in the area as they were given (readsAsGiven).
  bool m_asGiven;
  QTimer m_turns;
  bool m_done = false;
};
}  // namespace TextAreaState

#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class PendingSave;
class QObject;
class QWidget;

// The question asked where the writer leaves what pending saves hold (before a control shows
// the value of another row, and when the run ends) while their writes fail: it shows the first
// value it names where it stands (the tabs and rows that lead to it, the field scrolled into
// view, with the typing that waits) and asks whether to try again, to copy that
// typing or to discard it. It names and copies only the controls whose typing is not stored.
// The writes go on being tried while it stands; once all of them are stored it closes by
// itself and what the writer did next goes on. While the run ends by a signal it asks nothing:
// it tries again for EndingWaitMs at most, and the run ends without what is still unwritten
// then. Without a message service nothing can be asked, and what fails is dropped.
class SaveQuestion final {
public:
  // While the run ends by a signal (Dialogs::ending()), settling tries the writes again for
  // so long at most, as long as a logout allows.
  static constexpr int EndingWaitMs = 3000;

  // Writes every pending change whose owner lies within the object (every one: null), and
  // asks as above, once for all of them, while any fails.
  static void settle(const QObject* within = nullptr);
  static void settle(const QList<PendingSave*>& saves);

  // The control as the writer finds it: its name (the name given to it, else the title of the
  // box it stands in) on its page (the captions of the tabs that lead to it).
  static QString placeOf(const QWidget* control);

  // A part of a page that no tab leads to (a throughline's row on the Encoding board), which
  // the widget that holds it shows for the question: given the parts of a place's name from
  // that part on, it brings what they name to the front and answers how many of them it
  // showed (none: 0) and what puts back what showed before.
  struct PartsShown {
    int parts = 0;
    std::function<void()> putBack;
  };
  using ShowParts = std::function<PartsShown(const QStringList& parts)>;
  // The holder shows such parts of the places named within it, for as long as it lives.
  static void showsParts(QWidget* holder, ShowParts show);

private:
  explicit SaveQuestion(const QList<PendingSave*>& saves);
  ~SaveQuestion();
  SaveQuestion(const SaveQuestion&) = delete;
  SaveQuestion& operator=(const SaveQuestion&) = delete;

  void ask();
  // Tries every write asked about once; those that fail stay in m_saves.
  void tryWrites(QStringList& reasons, bool& full);
  // The places of the controls whose typing is not stored, and that typing.
  QStringList places() const;
  QStringList texts() const;
  void discardAll();

  // The saves whose writes still fail, and every one asked about (by address only).
  QList<QPointer<PendingSave>> m_saves;
  QList<const PendingSave*> m_asked;
};

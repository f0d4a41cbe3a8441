#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class PendingSave;
class ProjectDocument;

// The window's side of the open project's document (core/document/ProjectDocument): the one
// writer that stores what changed in it, and the signals of whichever document is open now,
// so that a panel connects once and hears every project's.
//
// The writer is a PendingSave: what changed is stored once typing pauses or a field is left
// (on a thread of its own), when the window flushes before a step, and when the project or the
// program closes, where the question asks about what cannot be stored. Each write stores the
// document as it stands then, in one transaction.
//
// What is typed in a text area goes into the document once typing pauses, the area is left or
// the document is read (typed()), so that a key in a long note costs no copy of it.
class OpenDocument final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OpenDocument)
public:
  static OpenDocument& instance();

  // The open project's document, with its writer; null while no saved project is open.
  static ProjectDocument* document();
  // The writer of the open project's document; null as document() is.
  static PendingSave* writer();
  // Stores what waits in the open project's document now (a choice), waiting at most the
  // writer's short wait for a lock; a failure leaves it waiting, with the notice.
  static void storeNow();
  // What waits is stored whenever the control loses the focus: the writer has moved on from
  // the field. The write starts at once, and runs aside as a write after a pause does, so that
  // leaving a long note does not hold the window (storeSoon()).
  static void storeOnLeaving(QWidget* control);
  // Starts the write of what waits in the open project's document now: aside where it may
  // run so, else as storeNow() does (PendingSave::writeSoon).
  static void storeSoon();
  // The text of the control changed: put gives the document its text. Typing in a text area
  // waits (TypedText) until typing pauses (the writer's pause starts again), the area loses the
  // focus or the document is read; any other change goes in at once.
  static void typed(QWidget* control, std::function<void()> put);

signals:
  // Those of the open project's document.
  void valueChanged(int throughline, const QString& column, const QObject* source);
  void weavingChanged();
  void characterChanged(int slot, const QObject* source);
  void fieldChanged(const QString& name, const QObject* source);
  void rowMade(int throughline, qint64 id);
  void projectRowStored(qint64 project, const QString& title);
  // A write failed for a cause that lasts (told by the notice): the panels that write into
  // the document take no more changes until the project is opened again.
  void locked();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  OpenDocument();
  // Gives a document met for the first time its writer and passes its signals on.
  void attach(ProjectDocument* document);
  // The document's changes now, as a write of the writer.
  void changed();

  QPointer<ProjectDocument> m_document;
  QPointer<PendingSave> m_writer;
  // The control each field was last changed in: it names the field's place in the question.
  QHash<QString, QPointer<const QWidget>> m_fieldControls;
};

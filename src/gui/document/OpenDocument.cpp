#include "gui/document/OpenDocument.h"

#include "gui/document/PendingSave.h"
#include "gui/document/SaveQuestion.h"
#include "gui/text/TypedText.h"

#include "core/app/Db.h"
#include "core/document/ProjectDocument.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <memory>

OpenDocument::OpenDocument() {
  // Whoever reads the document reads what was typed.
  ProjectDocument::setTakeTyping([] { TypedText::takeAll(); });
}

OpenDocument& OpenDocument::instance() {
  static OpenDocument* hub = new OpenDocument;
  return *hub;
}

ProjectDocument* OpenDocument::document() {
  ProjectDocument* document = ProjectDocument::current();
  if (document) instance().attach(document);
  return document;
}

PendingSave* OpenDocument::writer() { return document() ? instance().m_writer.data() : nullptr; }

void OpenDocument::storeNow() {
  PendingSave* save = writer();
  if (!save) return;
  // What a write left out (a signpost waiting for its Domain) is tried again too.
  if (!save->isPending() && instance().m_document->waits()) instance().changed();
  save->flush();
}

void OpenDocument::storeSoon() {
  PendingSave* save = writer();
  if (!save) return;
  // What a write left out is tried again too, as by storeNow().
  if (!save->isPending() && instance().m_document->waits()) instance().changed();
  save->writeSoon();
}

void OpenDocument::storeOnLeaving(QWidget* control) {
  if (control) control->installEventFilter(&instance());
}

void OpenDocument::typed(QWidget* control, std::function<void()> put) {
  // Stored once typing pauses: the write takes what waits first, as it reads the document.
  if (TypedText::changed(control, std::move(put)) && document()) instance().changed();
}

bool OpenDocument::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && m_document && m_document->waits()) storeSoon();
  return QObject::eventFilter(watched, event);
}

void OpenDocument::attach(ProjectDocument* document) {
  if (m_document == document) return;
  m_document = document;
  m_fieldControls.clear();
  connect(document, &ProjectDocument::valueChanged, this, &OpenDocument::valueChanged);
  connect(document, &ProjectDocument::fieldChanged, this,
          [this](const QString& name, const QObject* source) {
            if (auto* control = qobject_cast<const QWidget*>(source))
              m_fieldControls.insert(name, control);
          });
  connect(document, &ProjectDocument::fieldChanged, this, &OpenDocument::fieldChanged);
  connect(document, &ProjectDocument::weavingChanged, this, &OpenDocument::weavingChanged);
  connect(document, &ProjectDocument::characterChanged, this, &OpenDocument::characterChanged);
  connect(document, &ProjectDocument::rowMade, this, &OpenDocument::rowMade);
  connect(document, &ProjectDocument::projectRowStored, this, &OpenDocument::projectRowStored);
  connect(document, &ProjectDocument::changed, this, &OpenDocument::changed);
  // The writer lives and ends with its document.
  m_writer = new PendingSave(document, [this] { emit locked(); });
  m_writer->setObjectName(QStringLiteral("documentWriter"));
  const QPointer<ProjectDocument> owner(document);
  m_writer->setDescribe([this, owner] {
    QList<PendingSave::Described> values;
    if (!owner) return values;
    for (const ProjectDocument::Waiting& value : owner->waiting()) {
      // A field is named as the control it was changed in names it.
      const QWidget* control = m_fieldControls.value(value.field);
      values.append(
          {!value.field.isEmpty() && control ? SaveQuestion::placeOf(control) : value.place,
           value.text});
    }
    return values;
  });
  // Dropped unwritten (the writer said so): the document shows what is stored again.
  connect(m_writer, &PendingSave::discarded, document, [owner] {
    if (owner) owner->discard();
  });
}

void OpenDocument::changed() {
  ProjectDocument* document = m_document;
  if (!document || !m_writer) return;
  const QPointer<ProjectDocument> owner(document);
  // The values are taken when the write is made, never before: a write tried again stores
  // the document as it stands then.
  m_writer->changed([owner]() -> PendingSave::Write {
    if (!owner || !owner->waits()) return {};
    auto snapshot = std::make_shared<ProjectDocument::Snapshot>(owner->changes());
    return {[owner, snapshot, home = owner->thread()](Db& db) {
              if (!ProjectDocument::store(db, *snapshot)) return false;
              // What the write stored is taken back on the window's thread (before the
              // writer hears how the write went, when it ran aside).
              const auto take = [owner, snapshot] {
                if (owner) owner->stored(*snapshot);
              };
              if (QThread::currentThread() == home)
                take();
              else
                QMetaObject::invokeMethod(QCoreApplication::instance(), take, Qt::QueuedConnection);
              return true;
            },
            true};
  });
}

#include "gui/document/NarrativeBinding.h"

#include "core/app/DbReads.h"
#include "core/document/ProjectDocument.h"
#include "gui/document/OpenDocument.h"
#include "gui/text/TextAreas.h"
#include "gui/text/UnreadMark.h"

#include <utility>

namespace NarrativeBinding {

Fields::Fields(QWidget* panel, NarrativeProtocol& protocol) : QObject(panel), m_protocol(protocol) {
  m_protocol.lock = [this](bool locked) {
    // A field not read stays so: its mark goes on again over what the lock leaves.
    if (m_unread) clearMarks();
    m_saveLock.setLocked(locked);
    if (m_unread) setMarks();
  };
  OpenDocument& document = OpenDocument::instance();
  connect(&document, &OpenDocument::fieldChanged, this, &Fields::documentChanged);
  // A write that failed for a cause that lasts: the panel takes no more changes until it is
  // shown again.
  connect(&document, &OpenDocument::locked, this, [this] { m_protocol.lockSaving(); });
}

QList<QWidget*> Fields::controls() const {
  QList<QWidget*> list;
  for (const Field& field : m_fields) list << field.control;
  return list;
}

void Fields::add(QPlainTextEdit* area, const QString& name) {
  bind(
      area, name, [area] { return QVariant(TextAreas::plainText(area)); },
      [area](const QVariant& value) {
        // A text that shows the value already is not set again, so that the cursor and the
        // scrolling stay where the writer left them.
        const QString text = value.toString();
        if (TextAreas::plainText(area) != text) TextAreas::setPlainText(area, text);
      });
}

void Fields::leaving(QWidget* text) { OpenDocument::storeOnLeaving(text); }

void Fields::show() {
  ProjectDocument* document = OpenDocument::document();
  if (!document) {
    // No project's values to wait for.
    clearUnread();
    return;
  }
  if (m_protocol.savingFailed()) OpenDocument::storeNow();
  // The document reads the fields together: one read tells of all of them.
  bool failed = false;
  document->field(ProjectDocument::fieldNames().constFirst(), &failed);
  if (failed) {
    // (The failure has been reported.)
    markUnread();
    return;
  }
  clearUnread();
  for (const Field& field : std::as_const(m_fields))
    showField(field, document->field(field.column));
}

void Fields::setMarks() {
  const bool was = std::exchange(m_showing, true);
  for (const Field& field : std::as_const(m_fields)) {
    if (!field.control) continue;
    // Nothing of what the control showed before stays (a choice of another project); a text
    // is emptied by the mark (shown a null value, some show a template).
    if (auto* group = qobject_cast<RadioGroup*>(field.control))
      group->setSelectedIndex(-1);
    else if (!qobject_cast<QPlainTextEdit*>(field.control) &&
             !qobject_cast<QLineEdit*>(field.control))
      field.show(QVariant());
    UnreadMark::set(field.control);
  }
  m_showing = was;
}

void Fields::clearMarks() {
  for (const Field& field : std::as_const(m_fields))
    if (field.control) UnreadMark::clear(field.control);
}

void Fields::markUnread() {
  m_unread = true;
  setMarks();
  // Another program's lock stopped the read: read again once it ends. Any other failure is
  // read again when the panel is shown again.
  if (!DbReads::instance().locked() || std::exchange(m_rereadWaits, true)) return;
  DbReads::instance().whenReadable(this, [this] {
    m_rereadWaits = false;
    if (m_unread) show();
  });
}

void Fields::clearUnread() {
  if (std::exchange(m_unread, false)) clearMarks();
}

void Fields::showField(const Field& field, const QVariant& value) {
  if (!field.control) return;
  const bool was = std::exchange(m_showing, true);
  field.show(value);
  m_showing = was;
}

void Fields::write(const QWidget* control) {
  // A field not read takes no change: its value is unknown.
  if (m_showing || m_unread || m_protocol.savingFailed()) return;
  m_protocol.saveIfLive([this, control] {
    ProjectDocument* document = OpenDocument::document();
    if (!document) return;
    for (const Field& field : std::as_const(m_fields)) {
      if (field.control != control) continue;
      if (qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QLineEdit*>(control)) {
        // A text goes in once it is handed over (typing in an area when it pauses, the area is
        // left or the document is read), and is stored once typing pauses.
        OpenDocument::typed(field.control,
                            [owner = QPointer<ProjectDocument>(document), column = field.column,
                             value = field.value, source = field.control] {
                              if (owner && source) owner->setField(column, value(), source);
                            });
        return;
      }
      // A choice is stored at once, with whatever else waits.
      document->setField(field.column, field.value(), control);
      OpenDocument::storeNow();
      return;
    }
  });
}

void Fields::documentChanged(const QString& name, const QObject* source) {
  ProjectDocument* document = OpenDocument::document();
  if (!document || m_unread) return;
  for (const Field& field : std::as_const(m_fields))
    if (field.column == name && field.control != source) showField(field, document->field(name));
}

}  // namespace NarrativeBinding

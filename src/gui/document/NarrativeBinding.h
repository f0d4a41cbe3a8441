#pragma once

#include "core/genre/NarrativeProtocol.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/SaveLock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

// The narrative panels bind their controls to the columns of the story's narrative row
// (StorySGNarrative), the genre panel its notes to the project's genre notes. The open
// project's document holds the values: each control shows its field's value there and writes
// the writer's changes into it, unless the panel is starting up; the document's writer stores
// them (a text once typing pauses, a choice at once).
namespace NarrativeBinding {

template <class Control>
Control* bound(QWidget* parent, const char* name, const char* column) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->dbTable = QStringLiteral("StorySGNarrative");
  control->dbFieldName = QString::fromLatin1(column);
  control->dbWhereFieldName = QStringLiteral("Narvex_id");
  return control;
}

// A panel's bound controls and their fields in the open project's document. The protocol
// must outlive it: make it with the panel that owns the protocol as parent. It takes the
// protocol's lock: after a write failed for a lasting cause the controls take no more changes
// until the panel loads again.
class Fields final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(Fields)
public:
  Fields(QWidget* panel, NarrativeProtocol& protocol);

  // Binds a control made by bound(): its changes go into the document from now on.
  template <class Control>
  void add(Control* control) {
    bind(
        control, control->dbFieldName, [control] { return control->dbValue(); },
        [control](const QVariant& value) { control->dbShow(value); });
  }
  // Binds a text area to the document's field of that name: it shows the field's text, and
  // its typing goes into the field from now on.
  void add(QPlainTextEdit* area, const QString& name);

  // Shows every field as the open project's document holds it (what waits to be stored
  // included); a panel that was locked after a failure stores what waits first. Fields that
  // cannot be read are marked unread (UnreadMark) and take no change; once another program's
  // lock lets reads through again they are read and shown by themselves.
  void show();
  // Whether the fields wait to be read.
  bool isUnread() const { return m_unread; }
  QList<QWidget*> controls() const;

private:
  struct Field {
    QPointer<QWidget> control;
    QString column;
    std::function<QVariant()> value;
    std::function<void(const QVariant&)> show;
  };
  template <class Control>
  void bind(Control* control, const QString& column, std::function<QVariant()> value,
            std::function<void(const QVariant&)> show) {
    m_fields.append(Field{control, column, std::move(value), std::move(show)});
    m_saveLock.setControls(controls());
    const auto changed = [this, control] { write(control); };
    if constexpr (std::is_base_of_v<QPlainTextEdit, Control>) {
      connect(control, &QPlainTextEdit::textChanged, this, changed);
      leaving(control);
    } else if constexpr (std::is_base_of_v<QLineEdit, Control>) {
      connect(control, &QLineEdit::textChanged, this, changed);
      leaving(control);
    } else if constexpr (std::is_base_of_v<QComboBox, Control>) {
      connect(control, &QComboBox::currentIndexChanged, this, changed);
    } else {
      connect(control, &RadioGroup::SelectionChanged, this, changed);
    }
  }
  void write(const QWidget* control);
  // Typing is stored when the writer leaves the text.
  static void leaving(QWidget* text);
  void showField(const Field& field, const QVariant& value);
  // The fields' values could not be read: unknown, not empty. Read again once reads get
  // through, while the fields still wait for it.
  void markUnread();
  void clearUnread();
  void setMarks();
  void clearMarks();
  void documentChanged(const QString& name, const QObject* source);

  NarrativeProtocol& m_protocol;
  QList<Field> m_fields;
  SaveLock m_saveLock;
  bool m_showing = false;
  bool m_unread = false;
  // A read again waits for another program's lock to end.
  bool m_rereadWaits = false;
};

// What the narrative panels share: their protocol (startup, reset, help) and their bound
// fields.
class Panel : public QWidget {
public:
  bool isStartup() const { return m_protocol.isStartup(); }
  // True: shows the panel's help and, with a saved project open, loads the fields.
  void setIsStartup(bool value) { m_protocol.setStartup(value); }
  bool Reset() const { return m_protocol.Reset(); }
  // True: empties the panel without saving.
  void setReset(bool value) { m_protocol.setReset(value); }
  // Where the help requests go (the page passes them to the window); nowhere until set.
  void setHelpSink(NarrativeProtocol::HelpSink sink) { m_protocol.help = std::move(sink); }

protected:
  Panel(QWidget* parent, const QString& helpKey)
      : QWidget(parent), m_protocol(helpKey), m_fields(new Fields(this, m_protocol)) {}

  NarrativeProtocol m_protocol;
  Fields* m_fields;
};

}  // namespace NarrativeBinding

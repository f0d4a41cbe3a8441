#pragma once

#include "core/genre/NarrativeProtocol.h"
#include "core/model/Narvex.h"
#include "gui/controls/PendingSave.h"
#include "gui/controls/TextAreas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <type_traits>

// The narrative panels bind their controls to the story's row of StorySGNarrative and
// write each control when it changes, unless the panel is starting up: a text once typing
// pauses (see PendingSave), a choice at once.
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

// A change handler that writes the control's value to the story open when it changed. A
// write that fails for a lasting cause locks the panel through the protocol. The protocol
// must outlive the connection: connect with the panel that owns it as context.
template <class Control>
auto saver(NarrativeProtocol& protocol, Control* control) {
  constexpr bool typed =
      std::is_base_of_v<QLineEdit, Control> || std::is_base_of_v<QPlainTextEdit, Control>;
  QList<QWidget*> watched;
  if constexpr (typed) watched << control;
  auto* pending = new PendingSave(control, watched, [&protocol] { protocol.lockSaving(); });
  return [&protocol, control, pending] {
    protocol.saveIfLive([control, pending] {
      const qint64 id = openProjectId();
      if constexpr (typed) {
        // The text is taken when typing pauses (or before code changes it), and that is
        // what is written.
        pending->changed([control, id]() -> PendingSave::Write {
          // The control writes over the program's connection: on the window's thread.
          return {[control, id, text = TextAreas::plainText(control)](Db&) {
                    control->dbExecute(id, text);
                    return !control->lastSaveFailed();
                  },
                  false};
        });
      } else {
        pending->chosen([control, id]() -> PendingSave::Write {
          return {[control, id](Db&) {
                    control->dbExecute(id);
                    return !control->lastSaveFailed();
                  },
                  false};
        });
      }
    });
  };
}

}  // namespace NarrativeBinding

#pragma once

#include "core/genre/NarrativeProtocol.h"
#include "core/model/Narvex.h"
#include "gui/controls/PendingSave.h"

#include <QString>
#include <QWidget>

// The narrative panels bind their controls to the story's row of StorySGNarrative and
// write each control as soon as it changes, unless the panel is starting up.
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
  auto* pending = new PendingSave(control);
  pending->onLasting = [&protocol] { protocol.lockSaving(); };
  return [&protocol, control, pending] {
    protocol.saveIfLive([control, pending] {
      pending->changed([control, id = openProjectId()] {
        control->dbExecute(id);
        return !control->lastSaveFailed();
      });
    });
  };
}

}  // namespace NarrativeBinding

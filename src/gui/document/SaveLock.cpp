#include "gui/document/SaveLock.h"

#include "gui/text/TextAreas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The widget's own style sheet from before it took the look.
constexpr char kOwnSheet[] = "narvexOwnStyleSheet";

// The type name the look's rule selects: the text widget class the control derives from.
const char* textClass(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w)) return "QLineEdit";
  if (qobject_cast<const QPlainTextEdit*>(w)) return "QPlainTextEdit";
  if (qobject_cast<const QTextEdit*>(w)) return "QTextEdit";
  return nullptr;
}

bool isText(const QWidget* w) { return textClass(w) != nullptr; }
}  // namespace

void ReadOnlyLook::set(QWidget* text, bool readOnly) {
  const char* type = textClass(text);
  if (!type) return;
  // A text the widget holds (too long to take whole) stays read-only either way.
  TextAreas::setReadOnly(text, readOnly);
  if (readOnly == isSet(text)) return;
  if (readOnly) {
    const QString own = text->styleSheet();
    text->setProperty(kOwnSheet, own);
    // A rule of the widget's own wins over the white its panel gives every text.
    text->setStyleSheet(
        own +
        QStringLiteral("\n%1 { background: #E6E6E6; color: #303030; }").arg(QLatin1String(type)));
  } else {
    text->setStyleSheet(text->property(kOwnSheet).toString());
    text->setProperty(kOwnSheet, QVariant());
  }
}

bool ReadOnlyLook::isSet(const QWidget* text) { return text->property(kOwnSheet).isValid(); }

void SaveLock::setControls(const QList<QWidget*>& controls) {
  if (m_locked) unlock();
  m_held.clear();
  for (QWidget* control : controls) m_held.append({control, true});
}

void SaveLock::lock() {
  if (m_locked) return;
  m_locked = true;
  for (Held& held : m_held) {
    if (!held.control) continue;
    if (isText(held.control)) {
      ReadOnlyLook::set(held.control, true);
    } else {
      held.enabled = !held.control->testAttribute(Qt::WA_ForceDisabled);
      held.control->setEnabled(false);
    }
  }
}

void SaveLock::unlock() {
  if (!m_locked) return;
  m_locked = false;
  for (const Held& held : std::as_const(m_held)) {
    if (!held.control) continue;
    if (isText(held.control))
      ReadOnlyLook::set(held.control, false);
    else
      held.control->setEnabled(held.enabled);
  }
}

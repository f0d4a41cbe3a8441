#include "gui/text/UnreadMark.h"

#include "gui/text/TextAreas.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace {
// What the mark took from the control, to be given back.
constexpr char kUnread[] = "narvexUnread";
constexpr char kUnreadReadOnly[] = "narvexUnreadReadOnly";
constexpr char kUnreadEnabled[] = "narvexUnreadEnabled";
constexpr char kUnreadPlaceholder[] = "narvexUnreadPlaceholder";
constexpr char kUnreadToolTip[] = "narvexUnreadToolTip";

bool isTextControl(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

bool textReadOnly(const QWidget* w) {
  if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->isReadOnly();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->isReadOnly();
  if (auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->isReadOnly();
  return false;
}

QString placeholderOf(const QWidget* w) {
  if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->placeholderText();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->placeholderText();
  if (auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->placeholderText();
  if (auto* box = qobject_cast<const QComboBox*>(w)) return box->placeholderText();
  return {};
}

void setPlaceholder(QWidget* w, const QString& text) {
  if (auto* field = qobject_cast<QLineEdit*>(w))
    field->setPlaceholderText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
    plain->setPlaceholderText(text);
  else if (auto* rich = qobject_cast<QTextEdit*>(w))
    rich->setPlaceholderText(text);
  else if (auto* box = qobject_cast<QComboBox*>(w))
    box->setPlaceholderText(text);
}
// The words a one-line control has room for: all of them, else their start (its tool tip
// holds all of them). A text area wraps them.
QString fitting(const QWidget* w) {
  if (!qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w))
    return UnreadMark::words();
  // The frame and margins of a field, the arrow of a combo box.
  const int room = w->width() - (qobject_cast<const QComboBox*>(w) ? 30 : 12);
  const QFontMetrics metrics = w->fontMetrics();
  for (const QString& text :
       {UnreadMark::words(), UnreadMark::shortWords(), QStringLiteral("Not read")})
    if (metrics.horizontalAdvance(text) <= room) return text;
  return QStringLiteral("Not read");
}
}  // namespace

QString UnreadMark::words() {
  return QStringLiteral(
      "Not read yet: another program is using the story file. This shows here as soon as it "
      "can be read.");
}

QString UnreadMark::shortWords() { return QStringLiteral("Not read yet"); }

bool UnreadMark::isSet(const QWidget* control) {
  return control && control->property(kUnread).toBool();
}

void UnreadMark::set(QWidget* control) {
  if (!control) return;
  const bool text = isTextControl(control);
  auto* box = qobject_cast<QComboBox*>(control);
  // Emptied first, also when marked already (code may have shown a text there since): a text
  // held whole (too long for the control) lets go of its own read-only state then, and the
  // state remembered is the control's own.
  if (text && !TextAreas::plainText(control).isEmpty()) TextAreas::setPlainText(control, QString());
  if (box) box->setCurrentIndex(-1);
  if (isSet(control)) return;
  control->setProperty(kUnread, true);
  control->setProperty(kUnreadToolTip, control->toolTip());
  if (text || box) control->setProperty(kUnreadPlaceholder, placeholderOf(control));
  if (text) {
    control->setProperty(kUnreadReadOnly, textReadOnly(control));
    TextAreas::setReadOnly(control, true);
    setPlaceholder(control, fitting(control));
  } else {
    control->setProperty(kUnreadEnabled, !control->testAttribute(Qt::WA_ForceDisabled));
    control->setEnabled(false);
    if (box) setPlaceholder(control, fitting(control));
  }
  control->setToolTip(words());
}

void UnreadMark::clear(QWidget* control) {
  if (!isSet(control)) return;
  if (isTextControl(control))
    TextAreas::setReadOnly(control, control->property(kUnreadReadOnly).toBool());
  else
    control->setEnabled(control->property(kUnreadEnabled).toBool());
  if (control->property(kUnreadPlaceholder).isValid())
    setPlaceholder(control, control->property(kUnreadPlaceholder).toString());
  control->setToolTip(control->property(kUnreadToolTip).toString());
  for (const char* name :
       {kUnread, kUnreadReadOnly, kUnreadEnabled, kUnreadPlaceholder, kUnreadToolTip})
    control->setProperty(name, QVariant());
}

#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Makes a text field or text area read-only (or editable again) and look it: a read-only
// text stands on grey instead of white, so that it does not invite typing. Areas keep a
// text they hold read-only (TextAreas).
namespace ReadOnlyLook {
void set(QWidget* text, bool readOnly);
// True while the text has the read-only look.
bool isSet(const QWidget* text);
}  // namespace ReadOnlyLook

// What a panel that saves on every change does once a save has failed for a cause that
// lasts (the database or its folder cannot be written) and said so: its controls take no
// more changes until the panel loads again, so that nothing is typed that cannot be stored.
// Text fields and areas become read-only (with the read-only look), every other control is
// disabled.
// Unlocking makes the texts editable again and gives every other control back the enabled
// state it had when it was locked; a load that follows sets what it needs.
class SaveLock final {
public:
  void setControls(const QList<QWidget*>& controls);
  bool isLocked() const { return m_locked; }
  void lock();
  void unlock();
  void setLocked(bool locked) { locked ? lock() : unlock(); }

private:
  struct Held {
    QPointer<QWidget> control;
    bool enabled = true;
  };
  QList<Held> m_held;
  bool m_locked = false;
};

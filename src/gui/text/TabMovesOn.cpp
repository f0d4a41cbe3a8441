#include "gui/text/TabMovesOn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

namespace {
// Sets each text area's and list's Tab as it is polished, before it first shows.
class Filter final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
        plain->setTabChangesFocus(true);
      else if (auto* rich = qobject_cast<QTextEdit*>(watched);
               rich && !qobject_cast<QTextBrowser*>(watched))
        rich->setTabChangesFocus(true);
      else if (auto* list = qobject_cast<QAbstractItemView*>(watched))
        // The arrows move within a list or a table; Tab leaves it.
        list->setTabKeyNavigation(false);
    }
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

void TabMovesOn::install() {
  static Filter* filter = nullptr;
  if (filter || !qApp) return;
  filter = new Filter(qApp);
  qApp->installEventFilter(filter);
}

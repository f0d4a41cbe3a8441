#include "gui/app/MainMenuBar.h"

#include "gui/popover/Popover.h"
#include "gui/report/HtmlView.h"
#include "gui/text/TextAreas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
struct EditState {
  bool undo = false, cut = false, copy = false, paste = false, del = false, all = false;
};

// QTextEdit and QPlainTextEdit alike.
template <class Area>
EditState areaState(const Area* area, bool clipText) {
  const bool sel = area->textCursor().hasSelection();
  const bool rw = !area->isReadOnly();
  return {rw && area->document()->isUndoAvailable(),
          sel && rw,
          sel,
          clipText && rw,
          sel && rw,
          !area->document()->isEmpty()};
}

EditState stateOf(QWidget* w) {
  EditState s;
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  const bool clipText = clip && clip->hasText() && !clip->text().isEmpty();
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    const bool sel = le->hasSelectedText();
    // A held value is read-only, yet takes the Edit items' changes (TextAreas).
    const bool rw = TextAreas::takesChange(le);
    const bool secret = le->echoMode() != QLineEdit::Normal;
    s = {TextAreas::takesUndo(le),
         TextAreas::takesCut(le),
         sel && !secret,
         clipText && rw,
         sel && rw,
         !le->text().isEmpty()};
  } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
    s = areaState(te, clipText);
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    s = areaState(pe, clipText);
  }
  return s;
}

// Gives every plain window that is shown the quit item, so that its key quits from any
// window also while the bar is in no visible window (the start window sets none). A
// filter of its own: the bar itself, filtering every event of the application, would run
// its own handling of each widget's change of parent, which makes building a window slow.
class QuitKeyFilter final : public QObject {
public:
  QuitKeyFilter(QAction* quit, QObject* parent) : QObject(parent), m_quit(quit) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      // Plain windows only: a dialog is reached through its window, so a modal one still
      // holds the key back as the toolkit does.
      auto* w = static_cast<QWidget*>(watched);
      if (w->windowType() == Qt::Window && !w->actions().contains(m_quit)) w->addAction(m_quit);
    }
    return false;
  }

private:
  QAction* m_quit;
};

// The Edit item's effect on a text area (QTextEdit and QPlainTextEdit alike).
template <class Area>
void runOnArea(Area* area, const MainMenuBar& bar, const QAction* action) {
  if (action == bar.EditUndo)
    area->undo();
  else if (action == bar.EditCut)
    area->cut();
  else if (action == bar.EditCopy)
    area->copy();
  else if (action == bar.EditPaste)
    area->paste();
  else if (action == bar.EditClear)
    area->textCursor().removeSelectedText();
  else if (action == bar.EditSelectAll)
    area->selectAll();
}
}  // namespace

// Keeps what a one-line field had selected when the menu bar took the focus from it (Alt, a
// menu's key, the bar's keyboard use): the field drops its selection as it loses the focus,
// and the Edit menu acts on that selection all the same. The toolkit's own field keeps its
// selection where a menu opens over it by a press, which takes no focus from it.
class MainMenuBar::KeptSelection final : public QObject {
public:
  explicit KeptSelection(MainMenuBar* bar) : QObject(bar) {}

  // Gives the field the selection and cursor it had, where it has none now and its text is
  // the same: a change since leaves nothing to give back.
  void restore(QLineEdit* to) const {
    if (!m_field || to != m_field || to->hasSelectedText() || to->text() != m_text) return;
    if (m_cursor == m_start)
      to->setSelection(m_start + m_length, -m_length);
    else
      to->setSelection(m_start, m_length);
  }
  // Another widget than the field has the focus: nothing is kept.
  void focused(const QWidget* now) {
    if (now != m_field) m_field = nullptr;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusOut && type != QEvent::FocusIn) return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    if (type == QEvent::FocusOut) {
      // Heard before the field's own handling, which drops the selection.
      if (static_cast<const QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) take(field);
    } else if (m_field == field) {
      // Back from the bar and its menus (Escape, an item chosen), by the bar or by the window
      // taking the keys back: the selection is the writer's still.
      restore(field);
      m_field = nullptr;
    }
    return false;
  }

private:
  void take(QLineEdit* from) {
    m_field = from->hasSelectedText() ? from : nullptr;
    m_text = from->text();
    m_start = from->selectionStart();
    m_length = from->selectionLength();
    m_cursor = from->cursorPosition();
  }

  QPointer<QLineEdit> m_field;
  QString m_text;
  int m_start = -1;
  int m_length = 0;
  int m_cursor = 0;
};

namespace {
QPointer<MainMenuBar>& theBar() {
  static QPointer<MainMenuBar> bar;
  return bar;
}
}  // namespace

MainMenuBar* MainMenuBar::instance() {
  QPointer<MainMenuBar>& bar = theBar();
  if (!bar) bar = new MainMenuBar();
  return bar;
}

void MainMenuBar::destroy() { delete theBar().data(); }

MainMenuBar::MainMenuBar() : QMenuBar(nullptr), m_kept(new KeptSelection(this)) {
  setObjectName(QStringLiteral("MainMenuBar"));
  Untitled0();
  Untitled1();
  Untitled2();
  // The items' states are shown only in the open menu, so they are worked out as it opens:
  // asking for the clipboard waits on its owner, which no change of focus should do.
  connect(EditMenu, &QMenu::aboutToShow, this, &MainMenuBar::updateEditActions);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || isMenuWidget(now)) return;
    m_lastField = now;
    m_kept->focused(now);
  });
  qApp->installEventFilter(new QuitKeyFilter(FileQuit, this));
  qApp->installEventFilter(m_kept);
}

void MainMenuBar::Untitled0() {
  FileMenu = addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  FileQuit = FileMenu->addAction(QStringLiteral("&Quit"));
  FileQuit->setObjectName(QStringLiteral("FileQuit"));
  // Spelled out: the platform's standard quit key is empty on some platforms.
  FileQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  FileQuit->setShortcutContext(Qt::ApplicationShortcut);
  FileQuit->setMenuRole(QAction::QuitRole);
  connect(FileQuit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainMenuBar::Untitled1() {
  EditMenu = addMenu(QStringLiteral("&Edit"));
  EditMenu->setObjectName(QStringLiteral("EditMenu"));
  auto item = [this](const char* name, const QString& caption, const QKeySequence& key) {
    QAction* a = EditMenu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    // The focused field handles its own keys; the menu shortcut only shows the key.
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, [this, a] { runEdit(a); });
    return a;
  };
  EditUndo = item("EditUndo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EditSeparator1 = EditMenu->addSeparator();
  EditSeparator1->setObjectName(QStringLiteral("EditSeparator1"));
  EditCut = item("EditCut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
  EditCopy = item("EditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  EditPaste = item("EditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  EditClear = item("EditClear", QStringLiteral("&Delete"), QKeySequence());
  EditSeparator2 = EditMenu->addSeparator();
  EditSeparator2->setObjectName(QStringLiteral("EditSeparator2"));
  EditSelectAll =
      item("EditSelectAll", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
}

void MainMenuBar::Untitled2() {
  HelpMenu = addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
}

bool MainMenuBar::isMenuWidget(const QWidget* w) const {
  return w == this || qobject_cast<const QMenu*>(w);
}

QWidget* MainMenuBar::editTarget() const {
  // A popover open over the bar's window takes the items for its page, whichever window has
  // the keys: its own text control where one of them has its focus.
  if (const Popover* popover = Popover::shownOver(window())) {
    QWidget* focused = popover->focusWidget();
    if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
        qobject_cast<QPlainTextEdit*>(focused))
      return focused;
    if (auto* page = popover->findChild<HtmlView*>()) return page;
    return focused;
  }
  QWidget* focused = QApplication::focusWidget();
  return focused && isMenuWidget(focused) ? m_lastField.data() : focused;
}

void MainMenuBar::updateEditActions() {
  QWidget* target = editTarget();
  if (auto* field = qobject_cast<QLineEdit*>(target)) m_kept->restore(field);
  const EditState s = stateOf(target);
  EditUndo->setEnabled(s.undo);
  EditCut->setEnabled(s.cut);
  EditCopy->setEnabled(s.copy);
  EditPaste->setEnabled(s.paste);
  EditClear->setEnabled(s.del);
  EditSelectAll->setEnabled(s.all);
}

void MainMenuBar::runEdit(QAction* action) {
  QWidget* w = editTarget();
  updateEditActions();
  if (!action->isEnabled()) return;
  // A page's copy holds its long texts, also while they are still being put in.
  if (auto* view = qobject_cast<HtmlView*>(w); view && action == EditCopy) view->fillWhole();
  if (auto* le = qobject_cast<QLineEdit*>(w)) {
    if (action == EditUndo)
      TextAreas::undo(le);
    else if (action == EditCut)
      TextAreas::cut(le);
    else if (action == EditCopy)
      TextAreas::copy(le);
    else if (action == EditPaste)
      TextAreas::paste(le);
    else if (action == EditClear)
      TextAreas::del(le);
    else if (action == EditSelectAll)
      le->selectAll();
  } else if (auto* view = qobject_cast<HtmlView*>(w); view && action == EditSelectAll) {
    // Its own, which waits for no layout.
    view->selectAll();
  } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
    runOnArea(te, *this, action);
  } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
    runOnArea(pe, *this, action);
  }
  updateEditActions();
}

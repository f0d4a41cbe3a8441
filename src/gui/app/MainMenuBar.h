#pragma once

#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

// The application's menu bar: File (Quit), Edit (acting on the focused text field or
// text area, or on the page of a popover open over the window) and an empty Help menu.
class MainMenuBar final : public QMenuBar {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainMenuBar)
public:
  // The one instance, created on first use.
  static MainMenuBar* instance();
  // Deletes the instance, if one was made.
  static void destroy();

  QMenu* FileMenu = nullptr;
  QAction* FileQuit = nullptr;
  QMenu* EditMenu = nullptr;
  QAction* EditUndo = nullptr;
  QAction* EditSeparator1 = nullptr;
  QAction* EditCut = nullptr;
  QAction* EditCopy = nullptr;
  QAction* EditPaste = nullptr;
  QAction* EditClear = nullptr;
  QAction* EditSeparator2 = nullptr;
  QAction* EditSelectAll = nullptr;
  QMenu* HelpMenu = nullptr;

  // Enables the Edit items that apply to the focused widget now, its selection given back
  // first where the bar took the focus from a one-line field (KeptSelection).
  void updateEditActions();

private:
  MainMenuBar();
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void runEdit(QAction* action);
  // The bar itself or one of the menus.
  bool isMenuWidget(const QWidget* w) const;
  // The widget the Edit items act on: the focused one; while the bar or a menu holds the
  // focus (as the bar does after Escape in its menu, or while it is worked with the
  // keyboard), the one focused last before them, which gets the focus back. While a popover
  // shows over the bar's window, its page (Popover::shownOver).
  QWidget* editTarget() const;

  QPointer<QWidget> m_lastField;
  // The selection and cursor of the one-line field the bar took the focus from, which the
  // field dropped then: given back to it when the Edit menu opens or runs an item on it, and
  // when the focus comes back to it from the bar, as long as its text is the same.
  class KeptSelection;
  KeptSelection* m_kept;
};

#pragma once

#include <QDialog>
#include <QPointer>

class CloseMark;
class QLabel;
class QPushButton;
class QPlainTextEdit;

// The large text editor: a resizable window bound to a text area of the main window. It
// starts with the area's text and copies the edited text back, as plain text, when the
// user presses "OK"; closing it any other way leaves the area as it was. There is one
// instance at a time; it deletes itself when closed.
//
// Its text area is a plain one: it takes and gives plain text only (styled text pasted
// into it arrives plain), and it lays out only the paragraphs it shows, so that a note of
// megabytes opens at once and the window answers every key while it is open (a styled
// area lays out a long text bit by bit after it shows, for a second or more, and keys wait
// for each bit).
class dlgEditBig final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dlgEditBig)
public:
  // The open editor, made (and shown) first when there is none.
  static dlgEditBig* instance();

  // How the window was last told to close: 1 after "OK", 0 after "X".
  qint64 action = 0;

  // The bound text area (QTextEdit, QPlainTextEdit or QLineEdit).
  QWidget* fld() const { return mfld; }
  // Binds the area and copies its text into taContent.
  void setFld(QWidget* area);

  QLabel* lblHeadline = nullptr;
  QPlainTextEdit* taContent = nullptr;
  QPushButton* Button1 = nullptr;
  CloseMark* lblClose = nullptr;

  void Button1_Pressed();
  bool lblClose_MouseDown();

protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

private:
  dlgEditBig();
  void Closing();

  QPointer<QWidget> mfld;
  bool m_closed = false;
};

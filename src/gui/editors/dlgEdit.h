#pragma once

#include "core/pages/HelpRequest.h"

#include <QDialog>
#include <QVariant>

#include <utility>

class CloseMark;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The caption-and-text editor: loads the catalogue entry a help request names, and on
// "Update!" writes caption and text back and reports the written entry by Updated, on
// which the help panel that opened it shows the entry anew. A new editor is made for
// every opening; it deletes itself when closed. The statements are CatalogEdit's.
class dlgEdit final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dlgEdit)
public:
  explicit dlgEdit(QWidget* parent = nullptr);

  // The request being edited, the caller's own object. Assigning loads the entry and
  // sets the request's "id" to the row loaded.
  HelpRequestPtr d() const { return md; }
  void setD(HelpRequestPtr request);

  // A pair an opener attaches and reads back when the editor closes; never touched here.
  std::pair<QVariant, QVariant> PairButton;

  QLabel* Label1 = nullptr;
  QLineEdit* txtCaption = nullptr;
  QTextEdit* txtContent = nullptr;
  QPushButton* Button1 = nullptr;
  CloseMark* lblClose = nullptr;

  // "Update!": writes the entry; closes the editor unless the write failed or no row was
  // loaded to write to, so that what was typed stays. A kind the editor does not know
  // writes nothing and closes.
  void Button1_Pressed();
  // "X": closes without writing. Returns false (the label takes no further events).
  bool lblClose_MouseDown();

signals:
  // "Update!" wrote the entry of request (which carries "id"); not for "Archetype", whose
  // opener reads the text itself.
  void Updated(HelpRequestPtr request);
  // The editor closes ("Update!" or "X"); openers attach here and may read txtContent.
  void Closing();

protected:
  void done(int result) override;

private:
  // Writes the entry and refreshes the help panel. False when the editor must stay open.
  bool UpdateDB();

  HelpRequestPtr md;
  bool update = false;
};

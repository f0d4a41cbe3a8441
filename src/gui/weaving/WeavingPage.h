#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class ctWeaving;
class nxGroupBox;

// The "Weaving" page: the scene board with its card decks and, below it, the group in
// which the card last chosen is shown and edited.
class WeavingPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(WeavingPage)
public:
  explicit WeavingPage(QWidget* page);

  ctWeaving* ctWeaving1 = nullptr;
  nxGroupBox* gbWeavingInfo = nullptr;
  QLabel* Label21 = nullptr;
  QLineEdit* whatHeadline = nullptr;
  QLabel* Label24 = nullptr;
  QPushButton* btnAction = nullptr;
  QTextEdit* whatNotes = nullptr;

  void ctWeaving1_ParentInfo(const QString& /*label*/, const QString& /*headlineColumn*/,
                             const QString& /*notesColumn*/, qint64 /*rowId*/,
                             qint64 /*throughline*/, qint64 /*card*/, qint64 /*cell*/) {}
  void whatHeadline_TextChanged() {}
  void whatNotes_TextChanged() {}
  void btnAction_Pressed() {}
};

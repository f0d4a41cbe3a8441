#pragma once

#include <QPushButton>
#include <QWidget>

class QLabel;

// The maintenance button of the local database (btnEncDecDB): hides itself when it
// opens; a press backs the database up and then encrypts or decrypts it and quits.
class EncDecDBButton final : public QPushButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EncDecDBButton)
public:
  explicit EncDecDBButton(QWidget* parent);

  // The button's opening: hides it, then raises Opening.
  void RunOpening();

  // The press: see DbMaintenance::PerformEncDec.
  void PerformEncDec();

signals:
  void Opening();
};

// The hidden maintenance panel: a staging label and the maintenance button. Nothing in
// the program makes it visible.
class ctEncDecDB final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctEncDecDB)
public:
  explicit ctEncDecDB(QWidget* parent);

  // Runs the opening of the panel's controls, then raises the panel's Opening.
  void RunOpening();

  EncDecDBButton* btnEncDecDB = nullptr;
  QLabel* lblStaging = nullptr;

signals:
  void Opening();

private:
  void btnEncDecDB_Opening(EncDecDBButton* button);
};

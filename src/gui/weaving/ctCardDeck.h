#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

// One throughline's deck of seven cards beside the scene board. It shows only the next card
// not yet on the board and reports it when pressed. Tab reaches it (a press of the mouse leaves
// the keyboard where it was); while it has the keyboard a dashed frame shows inside its edge.
class ctCardDeck final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCardDeck)
public:
  explicit ctCardDeck(QWidget* parent = nullptr);

  // "MC", "OS", "IC" or "RS"; any other text is kept but changes neither the colour nor the
  // throughline id.
  QString Throughline() const { return mThrougline; }
  void setThroughline(const QString& label);
  qint64 throughlineId() const { return idTL; }

  // The card the deck offers: 0 to 6, 7 or more when all are placed.
  qint64 idx() const { return midx; }
  void setIdx(qint64 value);

  void setFrameVisible(bool visible);
  bool isFrameVisible() const;
  QString labelText() const;

  // The press of the deck (also what a mouse press does).
  void press();

signals:
  void ShowInfo(const QString& label, const QString& headlineColumn, const QString& notesColumn,
                qint64 rowId, qint64 throughline, qint64 card);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void SetTableID();
  QLabel* lblWhat = nullptr;
  QFrame* rectBorder = nullptr;
  QString mThrougline;
  qint64 midx = 0;
  qint64 tblID = 0;
  qint64 idTL = 0;
};

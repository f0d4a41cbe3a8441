#pragma once

#include <QWidget>

// The scene board with its four card decks on the Weaving page. The board and the decks
// come with the weaving; until then it is an empty panel with the event the window
// listens to.
class ctWeaving final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctWeaving)
public:
  explicit ctWeaving(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctWeaving"));
  }

signals:
  // The user chose a card: from a deck (cell -1) or on the board (cell = row * 7 + column).
  void ParentInfo(const QString& label, const QString& headlineColumn, const QString& notesColumn,
                  qint64 rowId, int throughline, int card, int cell);
};

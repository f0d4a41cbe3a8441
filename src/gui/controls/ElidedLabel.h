#pragma once

#include <QLabel>

// A one-line label whose text, when wider than the label, is cut at a character boundary
// and ended with "…" instead of being clipped mid-letter. Its text, size hint and every
// other property are a label's.
class ElidedLabel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ElidedLabel)
public:
  explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

  // The text as it is drawn at the label's present width.
  QString shownText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QRect textRect() const;
};

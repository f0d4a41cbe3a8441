#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// The copy strip "Copy and use the prompt with AI": a click puts the prompt on the
// clipboard as plain text and opens the project's AI link, or the fixed assistant page
// when the project has no web address for it. Tab reaches it, and a space or Return
// presses it as a click does.
class ctCallAI final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCallAI)
public:
  explicit ctCallAI(QWidget* parent = nullptr);

  // The text area whose text is copied while html is empty (not owned).
  QPointer<QWidget> ta;
  // The page whose plain text is copied.
  QString html;

  QLabel* Label19 = nullptr;

  // Copies and opens. Returns false (the label takes no further mouse events).
  bool Label19_MouseDown();
  // The plain text of a page: what follows the style rules, tags removed, trimmed,
  // character references decoded.
  QString GetText(const QString& page) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Draws the focus frame around the label while the strip has the keys.
  void paintEvent(QPaintEvent* event) override;
};

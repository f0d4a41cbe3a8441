#pragma once

#include <QLabel>

// A label that shows and opens a web address. Its text never changes: blue and
// underlined tell that an address is set, black that none is. A press opens the
// address in the browser when it is an http or https address, else does nothing.
class LinkLabel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LinkLabel)
public:
  explicit LinkLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  QString URL() const { return mURL; }
  void setURL(const QString& url);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QString mURL;
};

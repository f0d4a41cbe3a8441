#include "gui/controls/LinkLabel.h"

#include "core/app/WebLinks.h"

void LinkLabel::setURL(const QString& url) {
  mURL = url;
  QPalette look = palette();
  look.setColor(QPalette::WindowText,
                url.isEmpty() ? QColor(0x00, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF));
  setPalette(look);
  QFont font = this->font();
  font.setUnderline(!url.isEmpty());
  setFont(font);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  // The address comes from project data: only a web address may reach the browser.
  if (!mURL.isEmpty()) WebLinks::openTyped(mURL);
  QLabel::mousePressEvent(event);
}

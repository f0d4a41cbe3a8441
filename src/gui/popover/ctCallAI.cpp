/*
 * Turns a press on the label, or Space, Return or Enter while the strip has the focus, into one
 * action: text goes to the clipboard, then a web page is opened. Both routes end in
 * Label19_MouseDown, which reads html, ta and the open project at that moment, so an owner may set
 * them at any time before the press.
 */
#include "gui/popover/ctCallAI.h"

#include "gui/text/TextAreas.h"

#include "core/app/AppConfig.h"
#include "core/app/Globals.h"
#include "core/app/WebLinks.h"
#include "core/model/Narvex.h"
#include "core/pages/PromptText.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

ctCallAI::ctCallAI(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctCallAI"));
  resize(208, 20);
  // Without the fill the Window colour set below would not be painted; an owner recolours the
  // strip through the same palette role.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
  setPalette(p);

  Label19 = new QLabel(QStringLiteral("Copy and use the prompt with AI"), this);
  Label19->setGeometry(0, 0, 203, 20);
  Label19->setObjectName(QStringLiteral("Label19"));
  QFont underlined = Label19->font();
  underlined.setUnderline(true);
  Label19->setFont(underlined);
  Label19->setStyleSheet(QStringLiteral("color: #0433FF;"));
  Label19->setCursor(Qt::PointingHandCursor);
  Label19->setToolTip(
      QStringLiteral("Copies the prompt and opens your AI chat. With a paid account of the chat "
                     "service, paste the prompt there and the assistant builds the premise "
                     "from it."));

  setFocusPolicy(Qt::StrongFocus);
  // The label covers 203 of the strip's 208 pixels and receives the presses there, so the strip
  // catches them through a filter.
  Label19->installEventFilter(this);
}

QString ctCallAI::GetText(const QString& page) const { return PromptText::plainText(page); }

bool ctCallAI::Label19_MouseDown() {
  // html wins over ta; with neither, the clipboard keeps what it had and the link is still opened.
  const bool haveText = !html.isEmpty() || ta;
  if (haveText) {
    const QString text = !html.isEmpty() ? GetText(html) : TextAreas::plainText(ta);
    QGuiApplication::clipboard()->setText(text);
  }
  // The link is read from the open project now, so one just typed is used. Without one
  // the assistant page opens; a link that is no web address is refused with a message.
  const QString link = Globals::nx ? Globals::nx->StoryData[4].toString() : QString();
  if (link.trimmed().isEmpty())
    WebLinks::open(QUrl(AppConfig::value(AppConfig::Key::AssistantPage)));
  else
    WebLinks::openTyped(link);
  return false;
}

bool ctCallAI::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label19 && event->type() == QEvent::MouseButtonPress) {
    Label19_MouseDown();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ctCallAI::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A held key acts once: its repeats are swallowed here, not passed on to the parent.
      if (!event->isAutoRepeat()) Label19_MouseDown();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void ctCallAI::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  // initFrom set the rectangle to the whole strip; the frame goes around the label alone.
  frame.rect = Label19->geometry();
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

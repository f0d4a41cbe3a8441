/*
 * Draws one throughline's deck as a coloured tile and offers its next card. Setting the
 * throughline or the index rewrites the caption, and a left press looks up the open story's row
 * before sending the card's label, columns and ids out in one signal. Pressing does not move the
 * deck on: the owner does that through setIdx once the card is placed.
 */
#include "gui/weaving/ctCardDeck.h"

#include "core/app/Globals.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/Narvex.h"
#include "core/weaving/WeavingBoard.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
const char* deckColour(qint64 throughline) {
  switch (throughline) {
    case 1:
      return "#0000FF";
    case 2:
      return "#555555";
    case 3:
      return "#FF0000";
    case 4:
      return "#800080";
    default:
      return "#0433FF";
  }
}
}  // namespace

ctCardDeck::ctCardDeck(QWidget* parent) : QWidget(parent) {
  setFixedSize(80, 70);
  setAttribute(Qt::WA_StyledBackground, true);
  setFocusPolicy(Qt::TabFocus);
  lblWhat = new QLabel(this);
  lblWhat->setGeometry(0, 0, 80, 70);
  lblWhat->setAlignment(Qt::AlignCenter);
  lblWhat->setTextInteractionFlags(Qt::NoTextInteraction);
  lblWhat->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
  // The label covers the whole tile, so mouse presses have to pass through it to reach the deck.
  lblWhat->setAttribute(Qt::WA_TransparentForMouseEvents);
  rectBorder = new QFrame(this);
  rectBorder->setGeometry(0, 0, 80, 70);
  rectBorder->setStyleSheet(QStringLiteral("border: 3px solid black; background: transparent;"));
  rectBorder->setAttribute(Qt::WA_TransparentForMouseEvents);
  rectBorder->hide();
  setStyleSheet(QStringLiteral("ctCardDeck { background: %1; }").arg(deckColour(0)));
  setIdx(0);
}

void ctCardDeck::setThroughline(const QString& label) {
  mThrougline = label;
  const int t = Weaving::throughlineFor(label);
  // An unknown label leaves the caption as it was too; the next setIdx takes the new text up.
  if (t == 0) return;
  idTL = t;
  setStyleSheet(QStringLiteral("ctCardDeck { background: %1; }").arg(deckColour(t)));
  setIdx(midx);
}

void ctCardDeck::setIdx(qint64 value) {
  midx = value;
  const QString name = value >= 0 && value < Weaving::cardCount
                           ? Weaving::cardName(static_cast<int>(value))
                           : QStringLiteral("<Empty>");
  lblWhat->setText(mThrougline + Weaving::labelBreak + name);
}

void ctCardDeck::setFrameVisible(bool visible) { rectBorder->setVisible(visible); }

// Asks for the frame's own hidden flag, so the answer holds even while the page around it is not
// shown; isVisible would then say false.
bool ctCardDeck::isFrameVisible() const { return !rectBorder->isHidden(); }

QString ctCardDeck::labelText() const { return lblWhat->text(); }

void ctCardDeck::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) press();
  QWidget::mousePressEvent(event);
}

void ctCardDeck::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ctCardDeck::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ctCardDeck::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!hasFocus()) return;
  // Inside the chosen deck's black frame, white on every deck's colour.
  QPainter painter(this);
  painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  // With a 2 pixel pen the dashes cover 4 to 6 pixels from the edge, clear of the 3 pixel frame.
  painter.drawRect(QRectF(rect()).adjusted(5, 5, -5, -5));
}

void ctCardDeck::press() {
  if (midx < 0 || midx >= Weaving::cardCount) return;
  SetTableID();
  const int card = static_cast<int>(midx);
  emit ShowInfo(Weaving::oneLine(lblWhat->text()), Weaving::headlineColumn(card),
                Weaving::notesColumn(card), tblID, idTL, midx);
}

// The open story's row of this throughline, found anew on every press so that it never
// refers to the story that was open before.
void ctCardDeck::SetTableID() {
  // Stays 0 without an open story, a throughline or a row; the deck can still be chosen then, but
  // ctWeaving::addCard refuses a row id below 1.
  tblID = 0;
  if (!Globals::db || !Globals::nx || Globals::nx->id < 1 || idTL < 1) return;
  const auto found =
      StoryDevelopment::selectRowId(*Globals::db, Globals::nx->id, static_cast<int>(idTL));
  if (found) tblID = *found;
}

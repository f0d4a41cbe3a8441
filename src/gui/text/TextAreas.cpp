#include "gui/text/TextAreas.h"

#include "gui/text/HeldTexts.h"
#include "gui/text/LongTextFill.h"
#include "gui/text/TextAreaState.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

// The widgets' kept texts and the steps they share are in TextAreaState.cpp, the long-text
// filler in LongTextFill.cpp, the one-line fields' edits in TextAreaFields.cpp.

QString TextAreas::plainText(const QWidget* area) {
  using namespace TextAreaState;
  if (!area) return {};
  if (area->property(kFilling).toBool())
    if (const Filler* filler = Filler::of(area); filler && filler->typedIn())
      return filler->wholeText();
  if (takingKept(area)) return area->property(kKept).toString();
  QString own = ownText(area);
  return showsKept(area, own) ? area->property(kKept).toString() : own;
}

void TextAreas::setPlainText(QWidget* area, const QString& text) {
  using namespace TextAreaState;
  if (!isTextArea(area) && !qobject_cast<QLineEdit*>(area)) return;
  if (Filler* filler = Filler::of(area)) filler->stop();
  const bool hold = cannotTake(area, text);
  // A value given anew has no changes to take back.
  area->setProperty(kUndone, QVariant());
  area->setProperty(kRedone, QVariant());
  if (!hold) {
    release(area);
  } else if (!area->property(kHeld).toBool()) {
    area->setProperty(kOwnReadOnly, readOnlyOf(area));
    area->setProperty(kOwnToolTip, area->toolTip());
  }
  const QString shown = hold ? heldForm(area, text) : text;
  // Kept before the widget shows anything, so that whoever hears of the change reads it.
  area->setProperty(kKept, text);
  area->setProperty(kShown, QVariant());
  area->setProperty(kHeld, hold ? QVariant(true) : QVariant());
  if (hold) {
    applyReadOnly(area, true);
    area->setToolTip(HeldTexts::toolTip(isTextArea(area), fieldMax(area), text));
  }
  watchField(area);
  // A long text goes into a text area in parts (Filler), the area read-only meanwhile.
  const qsizetype first = isTextArea(area) ? firstPartEnd(area, shown) : -1;
  if (first >= 0) {
    if (!hold) area->setProperty(kOwnReadOnly, readOnlyOf(area));
    area->setProperty(kFilling, true);
    applyReadOnly(area, true);
  }
  area->setProperty(kSetting, true);
  show(area, first < 0 ? shown : shown.first(first));
  area->setProperty(kSetting, QVariant());
  if (first >= 0) {
    new Filler(area, shown, first);
    return;
  }
  // A one-line field shows the end of its text after it was set; of a held value, the start
  // is what it shows.
  if (auto* le = qobject_cast<QLineEdit*>(area); le && hold) {
    le->setCursorPosition(0);
    le->setProperty(kShownWidth, le->width());
  }
  QString own = ownText(area);
  if (!hold && own == text) {
    area->setProperty(kKept, QVariant());
    return;
  }
  area->setProperty(kShown, std::move(own));
}

bool TextAreas::isHeld(const QWidget* area) {
  using namespace TextAreaState;
  return area && area->property(kHeld).toBool() &&
         (takingKept(area) || showsKept(area, ownText(area)));
}

void TextAreas::setReadOnly(QWidget* area, bool readOnly) {
  using namespace TextAreaState;
  if (!area) return;
  const bool filling = area->property(kFilling).toBool();
  if (area->property(kHeld).toBool() || filling) area->setProperty(kOwnReadOnly, readOnly);
  // An area the writer typed into while it fills takes keys, and so is set as ever.
  const Filler* filler = filling ? Filler::of(area) : nullptr;
  if ((!filling || (filler && filler->typedIn())) && !isHeld(area)) applyReadOnly(area, readOnly);
}

bool TextAreas::offerLineBreaks(QWidget* area) {
  return TextAreaState::isTextArea(area) && TextAreaState::offerShownForm(area);
}

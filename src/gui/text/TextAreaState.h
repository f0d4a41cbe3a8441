#pragma once

#include <QtGlobal>

class QString;
class QTextDocument;
class QWidget;

// What the text areas and one-line fields of gui/text/TextAreas.h keep of a text they were
// given, and the steps they share: the text areas (TextAreas.cpp), their long-text filler
// (LongTextFill.cpp) and the one-line fields' edits (TextAreaFields.cpp). Not for use
// elsewhere: read and set a widget's text through TextAreas.
namespace TextAreaState {
// The text a widget was given, kept while the widget shows it in a form of its own.
inline constexpr char kKept[] = "narvexKeptText";
// The widget's own text right after it was given the kept one: while the widget's text
// is still this, the writer has not changed it.
inline constexpr char kShown[] = "narvexShownText";
// True while the widget is being given a text: whoever hears of the change reads the
// text given.
inline constexpr char kSetting[] = "narvexSettingText";
// True while the widget holds a text it cannot show whole.
inline constexpr char kHeld[] = "narvexHeldText";
// True while a text area is being given a long text in parts (see Filler): it is read-only
// until the text is whole, and whoever reads its text reads the text given.
inline constexpr char kFilling[] = "narvexFillingText";
// The read-only state and tool tip the widget has of its own while it holds a text or is
// being given one in parts.
inline constexpr char kOwnReadOnly[] = "narvexOwnReadOnly";
inline constexpr char kOwnToolTip[] = "narvexOwnToolTip";
// Set once the field's keys, menu, drops and pastes of the selection are watched (FieldGuard).
inline constexpr char kWatched[] = "narvexWatchedField";
// The width a one-line field had when it was given the start of the value it holds.
inline constexpr char kShownWidth[] = "narvexShownWidth";
// The values a field had before the changes made to the whole of a value (Cut, Paste and
// Delete of a held value, a paste longer than the field takes), the last one last, and those
// that Undo took back; until the field is given a value anew.
inline constexpr char kUndone[] = "narvexHeldUndo";
inline constexpr char kRedone[] = "narvexHeldRedo";

bool isTextArea(const QWidget* area);
bool readOnlyOf(const QWidget* area);
void applyReadOnly(QWidget* area, bool readOnly);
// Gives the widget the text as its own setter does.
void show(QWidget* area, const QString& text);
// A text area's text, every character as it stands but its line ends: the breaks between
// paragraphs and within them are LF. (The document's plain text would also turn each
// no-break space into a blank.)
QString documentText(const QTextDocument* document);
// The widget's text as the widget itself gives it.
QString ownText(const QWidget* area);
// The longest value a one-line field takes.
qsizetype fieldMax(const QWidget* area);
// True when the widget cannot take the text whole.
bool cannotTake(const QWidget* area, const QString& text);
// What the text the widget holds becomes when the writer lets it change (see TextAreaState.cpp).
QString takenForm(const QWidget* area, const QString& text);
// What the widget shows of a text it holds.
QString heldForm(const QWidget* area, const QString& text);
// The text the widget was given, while it shows it in a form of its own: own is the
// widget's own text.
bool showsKept(const QWidget* area, const QString& own);
// True while the widget is being given the text it keeps, which it does not show whole yet.
bool takingKept(const QWidget* area);
// Back to the widget's own state; the text it shows stays until the next one is set.
void release(QWidget* area);
// Gives the widget the text as the writer's change, which its owner hears of and saves.
void changeTo(QWidget* area, const QString& text);
// Asks the writer whether the held text may take the form it can be changed in; true on yes,
// the change made.
bool offerShownForm(QWidget* area);
// Watches the keys, menu, drops and pastes of a one-line field (TextAreaFields.cpp); nothing
// for other widgets.
void watchField(QWidget* area);
}  // namespace TextAreaState

#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

// Printing a shown page (see HtmlView): its own layout of the document on the device's
// pages and the busy display that says how far it got. The colour emoji, pictures in the
// shown document (see gui/report/InlineEmoji.h), are printed as the screen shows them.
namespace PagePrint {
// Printing says at most this many milliseconds apart how far it got (see core/app/Busy.h).
// The windows are painted only at such a step, and what changes in one (a widget asking to be
// painted anew, the busy display's own bar) shows at the next: the display waits for two of
// them, and for the paragraph or page in hand when the time is up, so no part of the work may
// take long by itself (see HtmlView::kPrintedPerPut). Steps of 20 milliseconds were measured
// too: the window's longest wait on the display hardly changed, and a long print took a
// third longer.
inline constexpr int kStepMs = 50;
// The emoji's pictures are printed at most this many times as fine as the screen shows them.
inline constexpr qreal kSharpestEmoji = 4;
// The dots per inch of the print. The toolkit lays a document out in units of a 64th of a
// device pixel held in 32 bits: at the 1,200 of a printer's high resolution the layout ends
// after some 2,600 A4 pages, and a longer report came out with most of its pages missing, its
// start among them. At 300 it reaches some 10,000 pages; the text is drawn as outlines all
// the same.
inline constexpr int kDotsPerInch = 300;

// What is printed: a document of its own, made once the print has begun (in steps that the
// busy display shows, see core/app/Busy.h), which printing lays out on the pages and so
// changes. Null when the run ends meanwhile.
using Made = std::function<std::unique_ptr<QTextDocument>()>;

// Prints the document made (to a printer or a PDF writer): from the first to the last page of
// the device's range, else all of them. False when the run ends meanwhile (Dialogs::ending):
// the print stops unfinished, and a printer's job is aborted.
bool printPages(const Made& made, QPagedPaintDevice* device);
// Prints the document made on the printer, after the print dialog when showDialog is set,
// showing the busy display (gui/controls/BusyWork) over parent. False when the dialog is
// cancelled, the printer fails or the run ends meanwhile. name is the document's name for the
// print job and for the file a PDF printer proposes (made fit for a file name); when empty,
// title. A print into a file that fails or stops leaves no half-written file and an existing
// one untouched; the part files that prints killed midway left in that folder go (only those:
// a file of the writer's stays, whatever its name).
bool print(const Made& made, const QString& title, QWidget* parent, bool showDialog,
           const QString& name);
// Prints the document made into a PDF file (A4) of that title, as print does. False when the
// file cannot be written or the run ends meanwhile; a failed print leaves no half-written file
// and an existing one untouched.
bool printToPdf(const Made& made, const QString& title, QWidget* parent, const QString& path);

// What asks the user to set up the printer: true to print. The default is the platform's
// print dialog; tests install their own. An empty hook restores the default.
using Dialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setDialog(Dialog dialog);

// The page's title for the printer's job or the PDF: the document's title, else its first
// heading's text.
QString titleOf(const QTextDocument& document);
// A document name the print dialog can turn into a file name (see printName in the source).
QString printName(const QString& name);
}  // namespace PagePrint

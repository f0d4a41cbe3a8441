#pragma once

#include "gui/report/InlineEmoji.h"
#include "gui/report/PagePrint.h"

#include "core/pages/PageCut.h"
#include "core/pages/PageDocument.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>

#include <functional>
#include <future>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTimer;

// The application's web view. It shows a generated page through a new file of the run's
// private page folder, which goes once the view shows another page or goes itself; it loads
// nothing but that page and images of the resource folder, and opens a clicked link in the
// browser only when it is an http or https address. It shows one page, the one given last:
// it keeps no pages to go back to (Alt+Left, Alt+Right and Alt+Up do nothing). Being a text
// edit, it answers the Edit menu's Copy and Select All. Its colour emoji are pictures (see
// gui/report/InlineEmoji.h), which copying gives back as characters.
class HtmlView final : public QTextBrowser {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HtmlView)
public:
  // A page of at most this many characters keeps its text shaped between paints (see
  // keepShaped), so that painting it again, as every step of resizing the window does,
  // only draws its lines; a longer one is shaped anew for each paint, which saves the
  // memory the shapes of a long report would take.
  static constexpr int kKeptShapedUpTo = 100000;
  // Changes of the view's width that follow one another within this time are a drag (of
  // the window's edge): the text is wrapped anew to the width at hand once they pause.
  static constexpr int kRewrapPauseMs = 200;
  // In a drag that narrows the view, text wrapped wider than the view is wrapped anew this
  // much narrower than the view, so that the next steps of the drag find it fitting.
  static constexpr int kDragRoom = 64;

  // The toolkit lays out the part of a page in view at once and the rest on later turns of
  // the event loop, in steps that double up to 200,000 characters: in text with many emoji,
  // each measured from its picture, one step froze the window for most of a second. The
  // view takes those turns over and lays out the next paragraphs for about this many
  // milliseconds a turn (see layOutMore).
  static constexpr int kLayoutTurnMs = 40;

  // The long texts cut out of a page (see core/pages/PageCut.h) are put back in the page's
  // order: those within the first this many characters at once, the rest a few at a time on
  // later turns of the event loop, for about kLayoutTurnMs a turn, so that the top of a
  // report shows at once however long its texts are. A copy that reaches texts still to come,
  // Ctrl+End and the scroll bar taken to its end put the rest in first (see fillWhole);
  // printing makes its own copy of the page (see printPage).
  static constexpr qsizetype kFilledAtOnceUpTo = 200000;
  // On those later turns a text goes in this many characters at a time at the most, so that a
  // text of millions of characters (a note of a whole book) takes a turn no longer than others.
  static constexpr qsizetype kFilledPerStep = 50000;
  // The printed copy of the page (see printedCopy) takes its texts this many characters at a
  // time at the most: it puts them in between the steps of the busy display, each a few
  // twentieths of a second apart (see PagePrint::kStepMs), and a part of kFilledPerStep
  // characters of a text in many scripts took longer than that alone.
  static constexpr qsizetype kPrintedPerPut = 10000;

  // A page of this many characters or more is cut on another thread, and read on the turn of
  // the event loop after it is, the window painted meanwhile: making a report of that size,
  // cutting and reading it in one turn kept the window from answering for longer than a
  // writer waits.
  static constexpr qsizetype kReadNextTurnFrom = 1000000;

  explicit HtmlView(QWidget* parent = nullptr);
  ~HtmlView() override;

  // Shows a complete page through a new file (Show page), its long texts put in as
  // characters (see core/pages/PageCut.h) and its long paragraphs parted (see
  // core/pages/PageDocument.h). Returns the file's path, or empty when no file could be made
  // (the page is then shown from memory). The page itself is shown from memory, and its file
  // written on another thread (see PageFiles::writeSoon); the file of the page shown before
  // goes. A large page is read later (see kReadNextTurnFrom). The page the view shows already
  // stays as it is (its file too): its layout goes on where it stopped, the view where the
  // writer left it.
  QString showPage(const QString& page);
  // Shows the page that make returns as showPage does, the page made and cut on another
  // thread (make uses nothing that this thread uses meanwhile): the page shown so far stays
  // until then, and the new one is read on the turn after, unless it is the one shown.
  QString showPage(const std::function<QString()>& make);
  // The file of the page shown last.
  QString pageFile() const { return m_pageUrl.toLocalFile(); }

  // The page it shows printed (see gui/report/PagePrint.h): on the device; on the
  // printer, after the print dialog when showDialog is set (false when it is cancelled or
  // the printer fails); into a PDF file (false when it cannot be written). What is printed
  // is a copy of the page made anew from its parts, as the view makes what it shows, in
  // steps that the busy display shows: the whole page, also while the view still puts its
  // texts in, without laying out what the view shows. A run that ends meanwhile stops the
  // print (false, no file written).
  void printPage(QPagedPaintDevice* device);
  bool print(bool showDialog, const QString& name = {});
  bool printToPdf(const QString& path);

  // True while the page is still being made or to be read, or long texts of it to be put in
  // (see kReadNextTurnFrom and kFilledAtOnceUpTo).
  bool isFilling() const;
  // Reads the page at once when it is still to be read, and puts in the long texts still to
  // be put in: a few at a time with the busy display (gui/controls/BusyWork.h) between, when
  // they take longer than a turn.
  void fillWhole();

  // What asks the user to set up the printer (see PagePrint::setDialog).
  using PrintDialog = PagePrint::Dialog;
  static void setPrintDialog(PrintDialog dialog);

  QVariant loadResource(int type, const QUrl& name) override;

public slots:
  // Selects the whole page, also while it is still being laid out or its texts are still
  // being put in, without waiting for either (the Edit menu, Ctrl+A and the view's own menu
  // come here): the selection takes in the texts as they come.
  void selectAll();
  // The view keeps no pages but the one it shows: these do nothing.
  void backward() override {}
  void forward() override {}
  void home() override {}
  void reload() override {}

protected:
  // The selection copied (see InlineEmoji::copied), with the texts it reaches that are still
  // to be put in.
  QMimeData* createMimeDataFromSelection() const override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // While the page is still being laid out, the view makes the selections of the mouse itself
  // (see m_held).
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  void linkClicked(const QUrl& url);
  // A page made on another thread and its long texts cut out.
  struct Made {
    QString page;
    PageCut cut;
  };
  // Reads the page, whose file is at path (empty for none), and shows it; cut is the page
  // with its long texts cut out when it is cut already.
  void read(const QString& page, const QString& path, const PageCut* cut = nullptr);
  // Whether the view shows the page already, as it was given (its texts put in or still being
  // put in): given again, it stays as it is, laid out as far as it is, where the writer left
  // it, with what was selected.
  bool showsAlready(const QString& page) const;
  // Reads the page being made, once it is made or at once (waiting for it), if one is.
  void readWaiting();
  void readWhenMade();
  // Leaves the page being made, if one is, and its file.
  void dropWaiting();
  // The pages being made that no view waits for any more, until they are made: the last
  // hold of a page being made would wait for it.
  static std::vector<std::shared_future<Made>>& abandoned();
  // Puts the long texts cut out of the page just read into the document: the first at once,
  // the rest on later turns (see kFilledAtOnceUpTo).
  void fillIn();
  // A copy of the page shown, made from its parts in steps (see printPage); null when the run
  // ends meanwhile.
  std::unique_ptr<QTextDocument> printedCopy();
  // Puts pictures in place of the colour emoji of the paragraphs from..to (see InlineEmoji).
  void pictureEmoji(int from = 0, int to = -1);
  // Puts in the next long texts, for about ms milliseconds (all of them when ms < 0).
  void fillMore(qint64 ms);
  // Puts in the next long text, or most characters of it when most is not negative (see
  // PageDocument::Filling), when its marker is still where it was (the document was not given
  // other text meanwhile); else drops the texts left.
  void fillNext(qsizetype most = -1);
  // Drops what was read of the page shown when the document was given other text.
  void contentsChanged(int from, int removed, int added);
  // Lets the paragraphs from..from + length keep their shapes, or not (see kKeptShapedUpTo).
  void keepShaped(int from, int length);
  // Wraps the text to the view's width, when a drag left it wrapped to another.
  void rewrap();
  // Lets the timer of the layout that fired rest while the view is hidden (see eventFilter).
  void restLayout(int timerId);
  // Lays out the paragraphs the layout has not reached yet, in their order, until
  // kLayoutTurnMs have passed. False when it found none left.
  bool layOutMore();
  // The last paragraph laid out; invalid when none is. The layout goes in the page's order.
  QTextBlock lastLaidOut() const;
  bool laidOutWhole() const;
  // Whether the selection ends in a paragraph not laid out yet: the text edit, asked where it
  // stands on the screen (as it is when the view takes or loses the focus), has all of the
  // page up to there laid out at once. Only Select All makes such a selection.
  bool selectionBeyondLaidOut() const;
  // While the page is still being laid out, the scroll bar reaches no further than the part
  // laid out, or the part in view: a view scrolled further would have all of the page up to
  // there laid out at once, when it is painted (seconds for a long report).
  void keepToLaidOut();
  // Whether the view makes a selection with the mouse that begins at the point: while the page
  // is still being laid out, on text that is not a link, by the left button alone or with
  // Shift.
  bool selectsItself(const QMouseEvent* event) const;
  // The position at the point of the viewport, as the text edit's cursorForPosition answers it
  // once the page is laid out whole, found among the paragraphs laid out so far: a point below
  // them stands for the end of the last of them. Asked while the page is still being laid out,
  // the text edit answers the page's end for a point that no paragraph laid out takes in (one
  // between a heading and a rule, say), and lays all of the page out on the way.
  int positionAt(const QPoint& point) const;
  // The selection the mouse makes from m_origin to the point, in units of m_unit.
  void selectTo(const QPoint& point);
  // The unit of m_unit at the position.
  QTextCursor unitAt(int position) const;
  // Shows the selection as the view's own (see m_held).
  void hold(const QTextCursor& selection);
  // Gives the selection held to the text edit, once the page is laid out whole (or at once,
  // which lays out the page up to the end).
  void handOver(bool now = false);
  // Leaves the selection held, the text edit's cursor where its end was.
  void dropHeld();
  // Sets the text edit's cursor and leaves the view where it was.
  void setOwnCursor(const QTextCursor& cursor);
  // Scrolls the view while the mouse selects beyond it.
  void scrollWhileSelecting();
  // The end of the page shown, as Ctrl+End and the scroll bar taken to its end reach it: its
  // texts put in, and then, for as long as the rest is still being laid out, the end of the
  // part laid out at each turn (see m_toTheEnd).
  void goToTheEnd();
  // Shows the end of the part laid out, and so the page's end once it is (see m_toTheEnd).
  void showTheEnd();
  QUrl m_pageUrl;
  // The pictures of the colour emoji shown so far.
  InlineEmoji m_emoji;
  // The page being made (invalid when none is) and its file; m_readTimer looks at each turn
  // whether it is made, and reads it then.
  std::shared_future<Made> m_making;
  QString m_toReadPath;
  QTimer* m_readTimer = nullptr;
  // The page being read, until it is.
  PageCut m_cut;
  // The page shown, from which it is printed; null when the view was given other text.
  PageCut m_shownCut;
  // Its long texts still to be put in.
  PageDocument::Filling m_filling;
  // Runs while texts are left to put in and the view is shown: each time out puts in the next.
  QTimer* m_fillTimer = nullptr;
  // Whether the next text may hold colour emoji (see InlineEmoji::mayHoldEmoji).
  bool m_nextMayHoldEmoji = false;
  // Where the paragraphs of the next text start that are not pictured yet (see fillNext).
  int m_unpictured = 0;
  // The height of the part of the page laid out so far, in pixels.
  qreal m_laidOutHeight = 0;
  // Of the page shown before: its height in pixels over its characters.
  qreal m_heightPerCharacter = 0;
  // Runs from a change of the view's width until the changes pause (kRewrapPauseMs).
  QTimer* m_rewrapTimer = nullptr;
  // True from the scroll bar taken to its end, or Ctrl+End, until the page is laid out to
  // its end or the view is scrolled elsewhere: each turn of the layout shows the end.
  bool m_toTheEnd = false;
  // True from the thumb of the scroll bar let go at its end until the end is shown.
  bool m_releasedAtTheEnd = false;
  // Whether the writer's drag took the held thumb to the end: the bar's end may grow under it
  // while the page is laid out, which does not take it away from there.
  bool m_heldAtTheEnd = false;
  // True while the layout takes a time out of its own timer from the view (see restLayout).
  bool m_restingLayout = false;
  // True while the view's own resize in a drag is being handled.
  bool m_dragging = false;
  // The scroll bar's maximum that the text edit asked for last, which the view keeps to the
  // part laid out (see keepToLaidOut), and whether the view sets it itself.
  int m_wantedMaximum = 0;
  bool m_keepingRange = false;
  // The text edit, told of a selection, asks for the place of the whole page on the screen,
  // which lays all of it out at once (seconds for a long report). While the page is still being
  // laid out, the view selects with the mouse itself: m_held is the selection made so, which
  // the view paints and copies, and which it gives the text edit once the page is laid out
  // whole. The text edit meanwhile holds a stand-in within the first paragraph (so that the
  // Edit menu and the view's own menu know that something is selected), or no selection at
  // all. Null when the text edit holds the selection itself.
  QTextCursor m_held;
  // What a double or triple click selects, and drags extend by.
  enum class Unit { Character, Word, Paragraph };
  Unit m_unit = Unit::Character;
  // The unit the selection of the mouse began with.
  QTextCursor m_origin;
  // True while the left button is down on a selection the view makes itself.
  bool m_selecting = false;
  // Where the mouse is while it selects, in the viewport's points; m_autoScroll scrolls while
  // it is beyond the viewport.
  QPoint m_mouseAt;
  QTimer* m_autoScroll = nullptr;
  // The last double click, for a third press that selects the paragraph.
  QElapsedTimer m_sinceDoubleClick;
  QPoint m_doubleClickAt;
};

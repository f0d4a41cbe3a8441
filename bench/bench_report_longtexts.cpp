// The lines of the report benchmark's long-texts project, whose every long text field holds as
// much as an import takes in all: each from a key or press that another process (the sender,
// BenchSender.h) sends through the display server until the window is painted.
#include "BenchProject.h"
#include "BenchReport.h"
#include "BenchWidgets.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/RadioGroup.h"
#include "gui/projects/ReportPage.h"
#include "gui/report/HtmlView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace ReportBench;

namespace {

// The gap between two steps of a drag, as a mouse reports its moves.
constexpr int kStepMs = 16;
// The gap between two keys of the typed series: a quick writer's twenty keys a second.
constexpr int kKeyGapMs = 50;

// The Overview shown again, then Details pressed until the report is shown.
qint64 showReportAgain(BenchSender::Sender& input, ReportPage& page) {
  page.rgNX->setSelectedIndex(0);
  QCoreApplication::processEvents();
  return clickDetails(input, page.rgNX, page.nxHTML);
}

// Runs the event loop while done() is false, at most limitMs; returns done(). The loop runs as
// the program's own does (a menu closed in a handler is deleted once that loop comes round).
template <typename F>
bool waitFor(F&& done, qint64 limitMs = 60000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer since;
  since.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || since.elapsed() >= limitMs) loop.quit();
  });
  poll.start(5);
  loop.exec();
  return done();
}

// Runs the event loop until the sender has sent the script's last step and the server's events
// have come.
void waitScript(BenchSender::Sender& input, int first, const BenchSender::Script& script) {
  waitSent(input, first + script.size() - 1);
  QElapsedTimer since;
  since.start();
  while (since.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A drag with the left button from one point of the widget to the other in steps, from the
// script's time t on; t ends at the release.
void drag(BenchSender::Script& script, int& t, QWidget* widget, QPoint from, QPoint to) {
  script.at(t);
  script.move(widget, from);
  script.button(1, true);
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    script.at(t += kStepMs);
    script.move(widget, from + (to - from) * step / kSteps);
  }
  script.at(t += kStepMs);
  script.button(1, false);
}

// The item of the view's own menu of that name chosen as the writer does it: a press of the
// right button on the view, then (with pressItem) a press on the item once the menu shows; else
// the item is triggered here once the menu shows. Returns the sender's step of the right press,
// -1 when the menu or the item did not show.
int fromViewMenu(BenchSender::Sender& input, HtmlView* view, const QString& item, bool pressItem) {
  QWidget* viewport = view->viewport();
  BenchSender::Script menuPress;
  menuPress.click(viewport, viewport->rect().center(), 3);
  const int pressed = input.send(menuPress) + 1;
  QPointer<QMenu> menu;
  waitFor([&menu] {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible();
  });
  QAction* action = menu ? menu->findChild<QAction*>(item) : nullptr;
  if (!action) {
    if (menu) menu->close();
    return -1;
  }
  // Without a display the item is triggered here, as a press given to the menu would not be
  // one through the display either.
  if (!pressItem || !input.throughDisplay()) {
    action->trigger();
    if (menu) menu->close();
    return pressed;
  }
  // The pointer moved onto the item, and pressed there a moment later, as a hand does.
  BenchSender::Script choose;
  const QPoint at = menu->actionGeometry(action).center();
  choose.move(menu, at + QPoint(0, 2));
  choose.at(4 * kStepMs);
  choose.move(menu, at);
  choose.at(8 * kStepMs);
  choose.button(1, true);
  choose.at(12 * kStepMs);
  choose.button(1, false);
  input.send(choose);
  // The copy's busy display may close the menu before the press comes.
  waitFor([&menu] { return !menu || !menu->isVisible(); });
  if (menu) menu->close();
  return pressed;
}

// Of the keys of a series typed into a field, the moment each was answered: the field took it
// and painted again after it, the rest of the window's paint done. Keys come in the order they
// were sent.
class KeyAnswers final : public QObject {
public:
  explicit KeyAnswers(QWidget* field) : m_field(field) { qApp->installEventFilter(this); }
  ~KeyAnswers() override { qApp->removeEventFilter(this); }
  KeyAnswers(const KeyAnswers&) = delete;
  KeyAnswers& operator=(const KeyAnswers&) = delete;
  const std::vector<qint64>& answered() const { return m_answered; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget == m_field) {
      ++m_taken;
    } else if (event->type() == QEvent::Paint && m_taken > m_painted &&
               (widget == m_field || m_field->isAncestorOf(widget))) {
      const int upTo = m_painted = m_taken;
      QTimer::singleShot(0, this, [this, upTo] {
        while (int(m_answered.size()) < upTo) m_answered.push_back(BenchSender::now());
      });
    }
    return false;
  }

private:
  QWidget* m_field;
  int m_taken = 0;
  int m_painted = 0;
  std::vector<qint64> m_answered;
};

// The point the scroll bar's handle is at now.
QPoint handleOf(const QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()
      ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
      .center();
}

}  // namespace

bool ReportBench::longTextsLines(const Lines& lines, BenchSender::Sender& input, ReportPage& page,
                                 QWidget& window, Narvex& nx, const QString& pdf,
                                 qint64& longTextsId) {
  QTextStream& out = lines.out;
  // Made by a child in the application's database of a data folder of this run, for the
  // children that open it through the main window; here the story data's areas, the three notes
  // and the characters' notes that the report shows.
  const QList<QByteArray> made =
      childFigures({QStringLiteral("--make-long-texts")}, 30 * 60 * 1000);
  longTextsId = made.value(0).toLongLong();
  const qsizetype longTextLength = made.value(1).toLongLong();
  if (longTextsId < 1 || longTextLength < 1) {
    out << "cannot make the long-texts project\n";
    return false;
  }
  const QString longText = BenchProject::mixedInLines(longTextLength);
  for (int i = 1; i <= 3; ++i) nx.StoryData.at(i) = longText;
  nx.QNotes = {longText, longText, longText};
  if (!Globals::db
           ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = ?, NotesPurpose = ?, "
                                  "NotesEvaluation = ?, NotesMethodology = ? WHERE Narvex_id = 1"),
                   {longText, longText, longText, longText})
           .exec()) {
    out << "cannot prepare the long-texts project\n";
    return false;
  }
  out << "long-texts project: " << BenchProject::kLongTextFields << " texts of " << longTextLength
      << " characters\n";
  const ShownAsWriter longTexts = showAsWriter(input, page, window, true);
  lines.goal(QStringLiteral("show report Details, long-texts project, until shown"),
             longTexts.firstPaint, 1000);
  lines.goal(QStringLiteral("show report Details, long-texts project, longest stall"),
             longTexts.gaps, 250);
  lines.line(QStringLiteral("show report Details, long-texts project, laid out on the event loop"),
             longTexts.laidOut);
  HtmlView* view = page.nxHTML;
  const QTextDocument* report = view->document();
  int pictures = 0;
  for (QTextBlock block = report->begin(); block.isValid(); block = block.next())
    pictures += int(block.text().count(QChar::ObjectReplacementCharacter));
  out << "report of the long-texts project: " << report->characterCount() << " characters, "
      << report->blockCount() << " paragraphs, " << pictures << " pictures\n";

  // Printed to a PDF file by a press on the page's print button as soon as the report shows,
  // while the view still puts its texts in: the longest time a paint of the window waited from
  // the press until printed and painted.
  BenchFigures::Samples printGaps;
  {
    bool printed = false;
    bool ok = false;
    bool filling = false;
    const QMetaObject::Connection print =
        QObject::connect(page.Button2, &QPushButton::clicked, &page, [&] {
          filling = view->isFilling();
          ok = view->printToPdf(pdf);
          printed = true;
        });
    for (int i = 0; i < kRuns; ++i) {
      showReportAgain(input, page);
      printed = false;
      std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
      BenchSender::Script press;
      press.click(page.Button2, page.Button2->rect().center());
      const int step = input.send(press) + 1;
      waitFor([&printed] { return printed; }, kLaidOutMs);
      waitRepainted(&window);
      const qint64 sent = input.sentAt(step);
      printGaps.add(printed && ok && filling && sent > 0 ? watch->longestSince(sent) : -1);
      if (i == 0)
        out << "PDF of the long-texts project: " << QFileInfo(pdf).size() << " bytes"
            << (filling ? "" : " (the print began once the view was filled: not counted)") << "\n";
    }
    QObject::disconnect(print);
  }
  lines.goal(QStringLiteral("print report to PDF, long-texts project, longest paint gap"),
             printGaps, 250);

  // The end of the report, by Ctrl+End and by the scroll bar's handle dragged to its end, as
  // soon as the report shows: the longest time a paint waited from the press until its end is
  // shown laid out and painted.
  BenchFigures::Samples endGaps;
  for (int i = 0; i < 2 * kRuns; ++i) {
    QElapsedTimer clicked;
    clicked.start();
    showReportAgain(input, page);
    QScrollBar* bar = view->verticalScrollBar();
    view->setFocus();
    QCoreApplication::processEvents();
    const bool before = laidOutWhole(view);
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    BenchSender::Script toEnd;
    int pressed = 0;
    if (i % 2 == 0) {
      toEnd.chord({"Control_L", "End"});
    } else {
      const QPoint handle = handleOf(bar);
      int t = 0;
      drag(toEnd, t, bar, handle, QPoint(handle.x(), bar->height() + bar->width()));
      pressed = 1;
    }
    const int first = input.send(toEnd);
    waitScript(input, first, toEnd);
    const bool whole = waitLaidOut(view, clicked);
    const bool atEnd = whole && waitFor([bar] { return bar->value() == bar->maximum(); });
    waitRepainted(&window);
    const qint64 sent = input.sentAt(first + pressed);
    endGaps.add(atEnd && !before && sent > 0 ? watch->longestSince(sent) : -1);
  }
  lines.goal(QStringLiteral("go to the end of the report while it is laid out, long-texts "
                            "project, longest stall"),
             endGaps, 250);

  // Select All and Copy as soon as the report shows, by the keys and by the view's own menu:
  // the longest time a paint waited from the first press until the copy is made and the window
  // painted. Then another program (a child of this one) pastes the copy as HTML: the longest
  // time a paint waited from its start until it has the copy.
  BenchFigures::Samples selectGaps;
  BenchFigures::Samples serveGaps;
  for (int i = 0; i < 2 * kRuns; ++i) {
    showReportAgain(input, page);
    view->setFocus();
    QCoreApplication::processEvents();
    const bool before = laidOutWhole(view);
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    QGuiApplication::clipboard()->clear();
    int first = -1;
    if (i % 2 == 0) {
      BenchSender::Script keys;
      keys.chord({"Control_L", "a"});
      keys.at(100);
      keys.chord({"Control_L", "c"});
      first = input.send(keys);
    } else {
      first = fromViewMenu(input, view, QStringLiteral("select-all"), true);
      if (first >= 0 && fromViewMenu(input, view, QStringLiteral("edit-copy"), true) < 0)
        first = -1;
    }
    // Until the copy is on the clipboard (the keys come through the event loop).
    const bool copied = first >= 0 && waitFor(
                                          [] {
                                            const QMimeData* data =
                                                QGuiApplication::clipboard()->mimeData();
                                            return data && data->hasText();
                                          },
                                          kLaidOutMs);
    waitRepainted(&window);
    const qint64 sent = first >= 0 ? input.sentAt(first) : -1;
    const double gap = sent > 0 ? watch->longestSince(sent) : -1;
    watch.reset();
    const QMimeData* copy = QGuiApplication::clipboard()->mimeData();
    const qsizetype html = copy ? copy->data(QStringLiteral("text/html")).size() : 0;
    const bool ok =
        copied && copy && copy->text().size() >= report->characterCount() - 1 - pictures;
    selectGaps.add(ok && !before ? gap : -1);
    if (!ok) continue;
    watch.emplace(&window);
    QProcess paste;
    paste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    paste.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--paste-html")});
    QElapsedTimer pasting;
    pasting.start();
    while (paste.state() != QProcess::NotRunning && pasting.elapsed() < 120000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const qsizetype got = paste.readAllStandardOutput().trimmed().toLongLong();
    serveGaps.add(got == html && html > 0 ? watch->longest() : -1);
    if (got != html) out << "pasted " << got << " bytes of HTML, not " << html << "\n";
  }
  lines.goal(QStringLiteral("select all in the report while it is laid out, long-texts project, "
                            "longest stall"),
             selectGaps, 250);
  lines.goal(QStringLiteral("serve the copied report as HTML, long-texts project, longest stall"),
             serveGaps, 250);

  // A drag of the mouse across the paragraphs in view as soon as the report shows, then Shift
  // with a click, a double click and a drag, and a triple click and a drag, each step at its
  // time: the longest time a paint waited from the first press until the selections are made
  // and the window painted.
  BenchFigures::Samples mouseGaps;
  for (int i = 0; i < kRuns; ++i) {
    showReportAgain(input, page);
    QWidget* viewport = view->viewport();
    const bool before = laidOutWhole(view);
    const QPoint top(viewport->width() / 3, viewport->height() / 6);
    const QPoint bottom(2 * viewport->width() / 3, 5 * viewport->height() / 6);
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    BenchSender::Script mouse;
    int t = 0;
    drag(mouse, t, viewport, top, bottom);
    mouse.at(t += 4 * kStepMs);
    mouse.hold("Shift_L", true);
    mouse.click(viewport, top);
    mouse.hold("Shift_L", false);
    // A double click and a drag (its third press a triple click), at the bottom and then at
    // the top.
    for (const auto& [at, to] : {std::pair(bottom, top), std::pair(top, bottom)}) {
      mouse.at(t += 4 * kStepMs);
      mouse.click(viewport, at);
      mouse.at(t += 4 * kStepMs);
      mouse.click(viewport, at);
      t += 4 * kStepMs;
      drag(mouse, t, viewport, at, to);
    }
    const int first = input.send(mouse);
    waitScript(input, first, mouse);
    waitRepainted(&window);
    const qint64 sent = input.sentAt(first + 1);
    const bool selected = view->textCursor().hasSelection();
    mouseGaps.add(selected && !before && sent > 0 ? watch->longestSince(sent) : -1);
  }
  lines.goal(QStringLiteral("select with the mouse in the report while it is laid out, "
                            "long-texts project, longest stall"),
             mouseGaps, 250);

  // Details shown, then a field on another page in the report's place takes 40 keys while the
  // report is still to be laid out, each sent at its time whatever the window is doing: the
  // time from each key until the field is painted; of each run its slowest key and its 90th
  // percentile.
  BenchFigures::Samples slowestKeys;
  BenchFigures::Samples keysP90;
  {
    QWidget other(&window);
    other.setGeometry(page.geometry());
    auto* field = new QLineEdit(&other);
    field->setGeometry(40, 40, 600, 24);
    other.hide();
    constexpr int kKeys = 40;
    for (int i = 0; i < kRuns; ++i) {
      showReportAgain(input, page);
      const bool before = laidOutWhole(view);
      page.hide();
      other.show();
      field->clear();
      field->setFocus();
      QCoreApplication::processEvents();
      const KeyAnswers answers(field);
      BenchSender::Script keys;
      for (int k = 0; k < kKeys; ++k) {
        keys.at(k * kKeyGapMs);
        keys.type(QChar(u'a' + k % 26));
      }
      const int first = input.send(keys);
      waitFor([&answers] { return answers.answered().size() >= std::size_t(kKeys); });
      std::vector<double> each;
      for (int k = 0; k < kKeys; ++k) {
        const qint64 sent = input.sentAt(first + k);
        each.push_back(std::size_t(k) < answers.answered().size() && sent > 0
                           ? ms(answers.answered().at(std::size_t(k)) - sent)
                           : -1);
      }
      std::sort(each.begin(), each.end());
      const bool stillToLayOut = !laidOutWhole(view);
      const bool all = each.front() >= 0;
      slowestKeys.add(all && !before && stillToLayOut ? each.back() : -1);
      keysP90.add(all && !before && stillToLayOut ? each.at(each.size() * 9 / 10) : -1);
      other.hide();
      page.show();
    }
  }
  lines.goal(QStringLiteral("type on another page while the report is laid out, long-texts "
                            "project, slowest of 40 keys"),
             slowestKeys, 100);
  lines.goal(QStringLiteral("type on another page while the report is laid out, long-texts "
                            "project, key p90"),
             keysP90, 16);

  // A project whose one note holds 8,000,000 characters in lines, the other texts empty: its
  // Details as the writer presses them, the longest time a paint waited until laid out.
  for (int i = 1; i <= 3; ++i) nx.StoryData.at(i) = QString();
  nx.QNotes = {BenchProject::mixedInLines(8000000), QString(), QString()};
  if (Globals::db
          ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = '', NotesPurpose = "
                                 "'', NotesEvaluation = '', NotesMethodology = ''"))
          .exec()) {
    const ShownAsWriter oneNote = showAsWriter(input, page, window, true);
    lines.goal(
        QStringLiteral("one note of 8,000,000 characters: show report Details, longest stall"),
        oneNote.gaps, 250);
  } else {
    out << "cannot prepare the project of one long note\n";
  }
  return true;
}

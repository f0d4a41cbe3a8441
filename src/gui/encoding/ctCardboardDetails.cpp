#include "gui/encoding/ctCardboardDetails.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/encoding/ActCard.h"
#include "core/encoding/EncodingTexts.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/Narvex.h"
#include "gui/controls/AnswerKeys.h"
#include "gui/controls/ButtonFocus.h"
#include "gui/controls/Widgets.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/OpenDocument.h"
#include "gui/editors/ctHelp.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/placement/Anchors.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"
#include "gui/text/TextAreas.h"
#include "gui/text/UnreadMark.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace SD = StoryDevelopment;

std::array<qint64, 4> ctCardboardDetails::spTLPattern{};

namespace {
constexpr int kDesignWidth = 680;
constexpr int kDesignHeight = 488;
// The least height of a notes area that follows the card's height: the signpost notes'
// design height. In less room the act's page scrolls.
constexpr int kNotesLeastHeight = 100;

// While the board creates a card it sets idx, tblID and idTL once each. Those first calls
// only store their value and add their own step to StartupPattern; a setter acts on the
// card only once all three steps are in.
constexpr int kIdxStep = 10;
constexpr int kTblIDStep = 1;
constexpr int kIdTLStep = 100;
constexpr int kCreationComplete = kIdxStep + kTblIDStep + kIdTLStep;

template <class W>
W* textControl(QWidget* card, const char* name, QRect r) {
  auto* w = Widgets::placed<W>(card, name, r);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  w->setPalette(p);
  return w;
}

QPlainTextEdit* notesArea(QWidget* card, const char* name, QRect r) {
  QPlainTextEdit* w = textControl<LimitedPlainTextEdit>(card, name, r);
  w->setTabChangesFocus(true);
  w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SpellCheck::attach(w);
  return w;
}

QLineEdit* headlineField(QWidget* card, const char* name, QRect r, const QString& placeholder) {
  auto* w = textControl<QLineEdit>(card, name, r);
  w->setPlaceholderText(placeholder);
  return w;
}

nxBtnSPPSR* segments(QWidget* card, const char* name, QRect r, const QStringList& captions,
                     int width) {
  auto* b = Widgets::placed<nxBtnSPPSR>(card, name, r);
  b->setFocusPolicy(Qt::NoFocus);
  for (const QString& caption : captions) b->addSegment(caption, width);
  // Fitted to the control: the segments share its width.
  for (int i = 0; i < b->segmentCount(); ++i) b->setSegmentWidth(i, 0);
  for (int i = 0; i < b->segmentCount(); ++i) b->segmentButton(i)->setFocusPolicy(Qt::NoFocus);
  b->setEnabled(false);
  return b;
}

template <class B>
B* button(QWidget* card, const char* name, const QString& caption, QRect r) {
  auto* b = Widgets::placed<B>(card, name, r);
  b->setText(caption);
  b->setAutoDefault(false);
  b->setEnabled(false);
  return b;
}

nxPopupMenu* menu(QWidget* card, const char* name, const QString& row0, QRect r) {
  auto* m = Widgets::placed<nxPopupMenu>(card, name, r);
  m->addItem(row0);
  m->setCurrentIndex(0);
  m->setEnabled(false);
  return m;
}

void selectRow(nxPopupMenu* menu, int row) {
  if (row >= 0 && row < menu->count()) menu->setCurrentIndex(row);
}
}  // namespace

ctCardboardDetails::ctCardboardDetails(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctCardboardDetails"));
  setGeometry(0, 0, kDesignWidth, kDesignHeight);
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
  buildControls();
  popPSRDomain_Opening();
  attachHandlers();
  attachInnerPerspectiveHandlers();
  // The card's opening: the four act descriptions.
  SGAct = ActCard::actDescriptions();
}

void ctCardboardDetails::buildControls() {
  mLabel1 = Widgets::label(this, QStringLiteral("Label1"), QStringLiteral("Select Signpost"),
                           {0, 5, 110, 20}, Widgets::Weight::Bold, Widgets::Ink::Black);
  mlblSignpost = Widgets::label(this, QStringLiteral("lblSignpost"), QStringLiteral("Caption"),
                                {0, 37, 100, 20}, Widgets::Weight::Inherited, Widgets::Ink::Black);
  mlblJourney = Widgets::label(this, QStringLiteral("lblJourney"), QStringLiteral("Caption"),
                               {0, 276, 110, 20}, Widgets::Weight::Inherited, Widgets::Ink::Black);
  msbtnSignposts =
      segments(this, "sbtnSignposts", {112, 5, 521, 24}, ActCard::placeholderSignposts(), 130);
  mjo_Notes = notesArea(this, "jo_Notes", {114, 310, 566, 143});
  mjo_Notes->setAccessibleName(QStringLiteral("Journey notes"));
  mjo_Headline = headlineField(this, "jo_Headline", {112, 277, 568, 22},
                               QStringLiteral("Describe the development in a short headline"));
  mjo_Headline->setAccessibleName(QStringLiteral("Journey headline"));
  msp_Headline = headlineField(this, "sp_Headline", {112, 37, 568, 22},
                               QStringLiteral("Describe the signpost in a short headline"));
  msp_Headline->setAccessibleName(QStringLiteral("Signpost headline"));
  mlblPS = Widgets::label(this, QStringLiteral("lblPS"), QStringLiteral("Plot Sequence"),
                          {0, 245, 100, 20}, Widgets::Weight::Inherited, Widgets::Ink::Black);
  msbtnPSR =
      segments(this, "sbtnPSR", {112, 245, 552, 24}, ActCard::placeholderPlotSequence(), 138);
  msbtnPSR->setToolTip(QStringLiteral(
      "If you select the signpost of the next act, you will get the four issues leading up to "
      "it, which you can use as a plot sequence."));
  mbtnPromptAISPPS = button<QPushButton>(this, "btnPromptAISPPS",
                                         QStringLiteral("AI-Prompt for Signpost and Plot Sequence"),
                                         {390, 465, 290, 20});
  mlblActDescription = Widgets::label(
      this, QStringLiteral("lblActDescription"), QStringLiteral("Develop the selected signpost"),
      {0, 181, 680, 20}, Widgets::Weight::Bold, Widgets::Ink::Black);
  mlblInnerPerspective = Widgets::label(this, QStringLiteral("lblInnerPerspective"),
                                        QStringLiteral("Inner perspective"), {0, 213, 110, 20},
                                        Widgets::Weight::Inherited, Widgets::Ink::Black);
  mpopPSRDomain = menu(this, "popPSRDomain", QStringLiteral("--- Please select domain ---"),
                       {112, 213, 216, 20});
  mbtnPSRHelp = button<QPushButton>(this, "btnPSRHelp", QStringLiteral("?"), {568, 213, 30, 20});
  mpopPSRConcern = menu(this, "popPSRConcern", QStringLiteral("--- Please select concern ---"),
                        {340, 213, 216, 20});
  mbtnSetPSR = button<nxButton>(this, "btnSetPSR", QStringLiteral("Set!"), {610, 213, 70, 20});
  mbtnSetPSR->setDefault(true);
  mlblJourneyNotes =
      Widgets::label(this, QStringLiteral("lblJourneyNotes"), QStringLiteral("Your notes"),
                     {0, 308, 100, 20}, Widgets::Weight::Inherited, Widgets::Ink::Black);
  mbtnReset = button<QPushButton>(
      this, "btnReset", QStringLiteral("Reset Signpost and Inner Perspective!"), {0, 465, 250, 20});
  msp_Notes = notesArea(this, "sp_Notes", {112, 69, 566, 100});
  msp_Notes->setAccessibleName(QStringLiteral("Signpost notes"));
  mlblSignpostNotes =
      Widgets::label(this, QStringLiteral("lblSignpostNotes"), QStringLiteral("Your notes"),
                     {0, 69, 100, 20}, Widgets::Weight::Inherited, Widgets::Ink::Black);
  mbtnPromptSPOrder =
      button<QPushButton>(this, "btnPromptSPOrder", QStringLiteral("?"), {645, 5, 35, 20});
  mcnvPattern = Widgets::placed<BSPattern>(this, "cnvPattern", {10, 101, 50, 50});
  mcnvPattern->setFocusPolicy(Qt::StrongFocus);
  mcnvPattern->setToolTip(QStringLiteral("Click for explanation"));

  mjo_Notes->setMinimumHeight(kNotesLeastHeight);
  // Tab skips the signposts and the plot sequence; Alt with a letter of their labels reaches
  // them.
  mLabel1->setText(AnswerKeys::marked(mLabel1->text(), QStringLiteral("Signpost")));
  AnswerKeys::reach(mLabel1, msbtnSignposts);
  mlblPS->setText(AnswerKeys::marked(mlblPS->text(), QStringLiteral("Plot")));
  AnswerKeys::reach(mlblPS, msbtnPSR);

  QWidget* order[] = {msp_Headline,     msp_Notes,  mpopPSRDomain,     mpopPSRConcern,
                      mbtnPSRHelp,      mbtnSetPSR, mjo_Headline,      mjo_Notes,
                      mbtnPromptAISPPS, mbtnReset,  mbtnPromptSPOrder, mcnvPattern};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // Set! and Reset stay disabled once pressed: the keyboard goes on to what comes next, the
  // journey's caption (the plot sequence in the last act, which has no journey) and the
  // signposts, never to Reset below them.
  ButtonFocus::passOn(mbtnSetPSR, {mjo_Headline, msbtnPSR, mbtnPromptAISPPS});
  ButtonFocus::passOn(mbtnReset, {msbtnSignposts, msp_Headline});
}

void ctCardboardDetails::attachHandlers() {
  m_saveLock.setControls({msp_Headline, msp_Notes, mjo_Headline, mjo_Notes, msbtnSignposts});
  OpenDocument& document = OpenDocument::instance();
  connect(&document, &OpenDocument::valueChanged, this, &ctCardboardDetails::documentChanged);
  connect(&document, &OpenDocument::rowMade, this, [this](int throughline, qint64 id) {
    if (mbound && throughline == midTL) mtblID = id;
  });
  // A write that failed for a cause that lasts: the card takes no more changes until it is
  // loaded again.
  connect(&document, &OpenDocument::locked, this, [this] {
    if (mbound) m_saveLock.lock();
  });
  connect(msbtnSignposts, &SegmentedButton::Pressed, this,
          &ctCardboardDetails::sbtnSignposts_Pressed);
  connect(mjo_Notes, &QPlainTextEdit::textChanged, this,
          [this] { textChanged(QStringLiteral("jo_Notes"), mjo_Notes); });
  connect(mjo_Headline, &QLineEdit::textChanged, this,
          [this] { textChanged(QStringLiteral("jo_Headline"), mjo_Headline); });
  connect(msp_Headline, &QLineEdit::textChanged, this,
          [this] { textChanged(QStringLiteral("sp_Headline"), msp_Headline); });
  connect(msp_Notes, &QPlainTextEdit::textChanged, this,
          [this] { textChanged(QStringLiteral("sp_Notes"), msp_Notes); });
  for (QWidget* text : {static_cast<QWidget*>(msp_Headline), static_cast<QWidget*>(msp_Notes),
                        static_cast<QWidget*>(mjo_Headline), static_cast<QWidget*>(mjo_Notes)})
    OpenDocument::storeOnLeaving(text);
}

bool ctCardboardDetails::building(int step) {
  if (StartupPattern == kCreationComplete) return false;
  StartupPattern += step;
  // The card is built and knows its act: its controls are locked to its edges now, at its
  // design size.
  if (StartupPattern == kCreationComplete) lockEdges();
  return true;
}

void ctCardboardDetails::lockEdges() {
  Anchors::lock(mbtnPromptAISPPS, Qt::RightEdge | Qt::BottomEdge);
  Anchors::lock(mbtnReset, Qt::LeftEdge | Qt::BottomEdge);
  if (midx != 3) {
    Anchors::lock(mjo_Notes, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    return;
  }
  // The last act has no journey from the start: its notes follow the card's height and the
  // rows under them its bottom edge. Its tab shows it so; until then nobody sees it.
  placeLastAct();
  Anchors::lock(msp_Notes, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
  for (QWidget* w :
       {static_cast<QWidget*>(mlblActDescription), static_cast<QWidget*>(mlblInnerPerspective),
        static_cast<QWidget*>(mpopPSRDomain), static_cast<QWidget*>(mpopPSRConcern),
        static_cast<QWidget*>(mbtnPSRHelp), static_cast<QWidget*>(mbtnSetPSR),
        static_cast<QWidget*>(mlblPS), static_cast<QWidget*>(msbtnPSR)})
    Anchors::lock(w, Qt::LeftEdge | Qt::BottomEdge);
}

void ctCardboardDetails::placeLastAct() {
  // The signpost's notes take the journey's room. Hidden, the journey's controls take none:
  // folded to nothing at the top, they keep no row below them from moving up.
  mjo_Notes->setMinimumHeight(0);
  for (QWidget* w : {static_cast<QWidget*>(mlblJourney), static_cast<QWidget*>(mlblJourneyNotes),
                     static_cast<QWidget*>(mjo_Headline), static_cast<QWidget*>(mjo_Notes)}) {
    w->hide();
    w->setGeometry(w->x(), 0, w->width(), 0);
  }
  msp_Notes->setMinimumHeight(kNotesLeastHeight);
  msp_Notes->resize(msp_Notes->width(), height() - 219);
  const int b = msp_Notes->y() + msp_Notes->height();
  mlblActDescription->move(mlblActDescription->x(), b + 15);
  for (QWidget* w : {static_cast<QWidget*>(mlblInnerPerspective),
                     static_cast<QWidget*>(mpopPSRDomain), static_cast<QWidget*>(mpopPSRConcern),
                     static_cast<QWidget*>(mbtnPSRHelp), static_cast<QWidget*>(mbtnSetPSR)})
    w->move(w->x(), b + 45);
  mlblPS->move(mlblPS->x(), b + 75);
  msbtnPSR->move(msbtnPSR->x(), b + 75);
}

void ctCardboardDetails::setIdx(qint64 value) {
  midx = value;
  if (building(kIdxStep)) return;
  if (value != 3) {
    SetJourneyHeadline();
    return;
  }
  placeLastAct();
  mlblActDescription->setText(ActCard::lastActNotice);
}

void ctCardboardDetails::setTblID(qint64 value) {
  mtblID = value;
  if (building(kTblIDStep)) return;
  if (value == 0) emptyCard();
}

void ctCardboardDetails::emptyCard() {
  // What was typed here is the document's: the card only lets go of showing it.
  PerformInsertUpdate = false;
  clearUnread();
  mbound = false;
  m_shownThroughline = 0;
  m_shownProject = 0;
  m_saveLock.unlock();
  for (int i = 0; i < msbtnSignposts->segmentCount(); ++i)
    msbtnSignposts->setSegmentCaption(i, ActCard::placeholderSignposts().value(i));
  for (int i = 0; i < msbtnPSR->segmentCount(); ++i)
    msbtnPSR->setSegmentCaption(i, ActCard::placeholderPlotSequence().value(i));
  msbtnSignposts->setSelectedIndex(-1);
  msbtnSignposts->setEnabled(false);
  mbtnPromptSPOrder->setEnabled(false);
  msbtnPSR->setSelectedIndex(-1);
  msbtnPSR->setEnabled(false);
  mbtnSetPSR->setEnabled(false);
  mlblActDescription->setText(ActCard::emptyLine(static_cast<int>(midx)));
  mbtnReset->setEnabled(false);
  mpopPSRDomain->setCurrentIndex(0);
  mpopPSRConcern->setCurrentIndex(0);
  for (QWidget* w : {static_cast<QWidget*>(mpopPSRDomain), static_cast<QWidget*>(mpopPSRConcern),
                     static_cast<QWidget*>(mbtnPSRHelp), static_cast<QWidget*>(mbtnPromptAISPPS)})
    w->setEnabled(false);
  TextAreas::setPlainText(msp_Headline, QString());
  TextAreas::setPlainText(msp_Notes, QString());
  TextAreas::setPlainText(mjo_Headline, QString());
  TextAreas::setPlainText(mjo_Notes, QString());
  mcnvPattern->setPattern(QString());
  // Until a list press binds the card again, its texts cannot be typed into.
  setTextsEnabled(false);
  PerformInsertUpdate = true;
}

void ctCardboardDetails::setTextsEnabled(bool enabled) {
  for (QWidget* w : {static_cast<QWidget*>(msp_Headline), static_cast<QWidget*>(msp_Notes),
                     static_cast<QWidget*>(mjo_Headline), static_cast<QWidget*>(mjo_Notes)})
    w->setEnabled(enabled);
}

void ctCardboardDetails::setIdTL(qint64 value) {
  midTL = value;
  if (building(kIdTLStep)) return;
  spTLPattern.fill(0);
  if (value >= 1 && value <= 4) {
    const QString column = EncodingTexts::questionColumn(static_cast<int>(value));
    msbtnSignposts->fldThroughline = column;
    msbtnPSR->fldThroughline = column;
  } else {
    setTblID(0);
    PerformInsertUpdate = false;
  }
  GetSQLFldNames();
  DisplayDataSPJ();
}

void ctCardboardDetails::rememberStoredRows() {
  mpopPSRDomain->IdxSelected = mpopPSRDomain->currentIndex();
  mpopPSRConcern->IdxSelected = mpopPSRConcern->currentIndex();
  m_storedDomainRow = mpopPSRDomain->currentIndex();
}

void ctCardboardDetails::GetSQLFldNames() {
  dFldNames = SD::GetSQLFldNames(static_cast<int>(midx));
}

QStringList ctCardboardDetails::signpostCaptions() const {
  QStringList captions;
  for (int i = 0; i < msbtnSignposts->segmentCount(); ++i)
    captions << msbtnSignposts->segmentCaption(i);
  return captions;
}

void ctCardboardDetails::clearInnerPerspective() {
  {
    const QSignalBlocker domain(mpopPSRDomain);
    const QSignalBlocker concern(mpopPSRConcern);
    selectRow(mpopPSRDomain, 0);
    selectRow(mpopPSRConcern, 0);
  }
  // No domain handled: the next domain chosen refills the concern list.
  rememberStoredRows();
  arrPSR.clear();
  msbtnPSR->ClearCaption();
  for (QWidget* w : {static_cast<QWidget*>(mpopPSRDomain), static_cast<QWidget*>(mpopPSRConcern),
                     static_cast<QWidget*>(mbtnPSRHelp), static_cast<QWidget*>(mbtnSetPSR),
                     static_cast<QWidget*>(mbtnReset), static_cast<QWidget*>(mbtnPromptAISPPS)})
    w->setEnabled(false);
  mlblActDescription->setText(ActCard::emptyLine(static_cast<int>(midx)));
}

void ctCardboardDetails::DisplayDataSPJ() {
  // The throughline shown again (a press on its row, the page shown, another act's domain
  // set) keeps an inner perspective chosen but not set yet.
  const bool again = mbound && m_shownThroughline == midTL && m_shownProject == openProjectId();
  m_keepChoice = again && mbtnSetPSR->isEnabled();
  PerformInsertUpdate = false;
  // Read anew: what was not read before may be read now.
  clearUnread();
  bool unread = false;
  // Locked after a failure whose cause lasts: loaded again, the card stores what waits first.
  if (m_saveLock.isLocked()) OpenDocument::storeNow();
  m_saveLock.unlock();
  // Nothing of the throughline shown before stays: an act without a signpost shows no inner
  // perspective, and one with a signpost shows its own throughline's below.
  if (!m_keepChoice) clearInnerPerspective();
  QStringList captions = ActCard::placeholderSignposts();
  bool shown = false;
  msbtnSignposts->setSelectedIndex(-1);
  mcnvPattern->setPattern(QString());
  const bool throughline = midTL >= 1 && midTL <= 4 && Globals::nx;
  if (throughline) {
    const auto tl = static_cast<size_t>(midTL - 1);
    const qint64 concern = Globals::nx->Q3TL.at(tl).Concern;
    QStringList list = Globals::nx->Signposts.at(tl).toStringList();
    if (concern >= 1 && concern <= list.size()) {
      QString& own = list[static_cast<int>(concern) - 1];
      if (!own.contains(QLatin1Char('*'))) own += QLatin1Char('*');
      Globals::nx->Signposts.at(tl) = list;
      captions = list;
      shown = true;
    }
  }
  for (int i = 0; i < captions.size() && i < msbtnSignposts->segmentCount(); ++i)
    msbtnSignposts->setSegmentCaption(i, captions.at(i));
  msbtnSignposts->setEnabled(shown);
  mbtnPromptSPOrder->setEnabled(shown);
  ProjectDocument* document = throughline ? OpenDocument::document() : nullptr;
  if (document && document->load(static_cast<int>(midTL))) {
    const int tl = static_cast<int>(midTL);
    mtblID = document->rowId(tl);
    for (const auto& [control, column] : std::as_const(dFldNames))
      showStored(textOf(control), document->value(tl, column).toString());
    if (shown) {
      // As chosen among the Domain the throughline has now, saved or not.
      const std::array<int, 4> acts = document->signposts(tl, modelDomain());
      const QString p = SD::joinPattern(acts);
      mcnvPattern->setPattern(p);
      if (midx >= 0 && midx < 4) msbtnSignposts->setSelectedIndex(acts.at(midx) - 1);
      Globals::nx->spPattern.at(static_cast<size_t>(midTL - 1)).setPattern(p);
      for (size_t i = 0; i < acts.size(); ++i) spTLPattern.at(i) = acts.at(i);
      if (msbtnSignposts->selectedIndex() < 0)
        SetJourneyHeadline();
      else
        spPressed();
    }
  } else if (document) {
    // (The failure has been reported.)
    unread = true;
  }
  // A load for a throughline binds the card: from now on its changes are saved.
  if (throughline) {
    mbound = true;
    m_shownThroughline = midTL;
    m_shownProject = openProjectId();
    setTextsEnabled(true);
  }
  if (unread) markUnread();
  m_keepChoice = false;
  PerformInsertUpdate = true;
}

QList<QWidget*> ctCardboardDetails::readControls() const {
  return {msp_Headline, msp_Notes, mjo_Headline, mjo_Notes, msbtnSignposts};
}

void ctCardboardDetails::markUnread() {
  m_unread = true;
  // Emptying stores nothing (the load has turned the writes off).
  for (QWidget* control : readControls()) UnreadMark::set(control);
  // Another program's lock stopped the read: the card loads again once it ends, while it
  // still shows the same throughline. Any other failure is read again at the next load.
  if (!DbReads::instance().locked() || std::exchange(m_rereadWaits, true)) return;
  DbReads::instance().whenReadable(this, [this] {
    m_rereadWaits = false;
    if (m_unread && mbound && midTL >= 1 && midTL <= 4) DisplayDataSPJ();
  });
}

void ctCardboardDetails::clearUnread() {
  if (!std::exchange(m_unread, false)) return;
  for (QWidget* control : readControls()) UnreadMark::clear(control);
}

QWidget* ctCardboardDetails::textOf(const QString& controlName) const {
  if (controlName == QLatin1String("sp_Headline")) return msp_Headline;
  if (controlName == QLatin1String("sp_Notes")) return msp_Notes;
  if (controlName == QLatin1String("jo_Headline")) return mjo_Headline;
  if (controlName == QLatin1String("jo_Notes")) return mjo_Notes;
  return nullptr;
}

void ctCardboardDetails::showStored(QWidget* text, const QString& value) {
  // A text that shows the value already is not set again, so that its cursor and scrolling
  // stay where the writer left them.
  if (!text || TextAreas::plainText(text) == value) return;
  const bool writing = std::exchange(PerformInsertUpdate, false);
  TextAreas::setPlainText(text, value);
  PerformInsertUpdate = writing;
}

void ctCardboardDetails::documentChanged(int throughline, const QString& column,
                                         const QObject* source) {
  // A card whose values are not read yet shows them once they are.
  if (!mbound || m_unread || throughline != midTL) return;
  ProjectDocument* document = OpenDocument::document();
  if (!document) return;
  if (column == QLatin1String("spPattern")) {
    const std::array<int, 4> acts = document->signposts(throughline, modelDomain());
    for (size_t i = 0; i < acts.size(); ++i) spTLPattern.at(i) = acts.at(i);
    if (Globals::nx)
      Globals::nx->spPattern.at(static_cast<size_t>(throughline - 1))
          .setPattern(SD::joinPattern(acts));
    if (source != msbtnSignposts && midx >= 0 && midx < 4 && msbtnSignposts->isEnabled())
      msbtnSignposts->setSelectedIndex(acts.at(static_cast<size_t>(midx)) - 1);
    mcnvPattern->setPattern(SD::joinPattern(acts));
    if (midx < 3) SetJourneyHeadline();
    return;
  }
  // A text typed elsewhere (the card's headline or notes on Weaving) shows here as well.
  for (const auto& [control, name] : std::as_const(dFldNames)) {
    if (name != column) continue;
    QWidget* text = textOf(control);
    if (text && text != source) showStored(text, document->value(throughline, column).toString());
  }
}

void ctCardboardDetails::SetJourneyHeadline() {
  mlblActDescription->setText(ActCard::journeyHeadline(
      signpostCaptions(), msbtnSignposts->selectedIndex(), static_cast<int>(midx), spTLPattern));
}

void ctCardboardDetails::spPressed() {
  msbtnPSR->setSelectedIndex(-1);
  mbtnReset->setEnabled(true);
  if (midx >= 0 && midx < 4)
    spTLPattern.at(static_cast<size_t>(midx)) = msbtnSignposts->selectedIndex() + 1;
  if (midx < 3) SetJourneyHeadline();
  mpopPSRDomain->setEnabled(true);
  mbtnPSRHelp->setEnabled(true);
  showStoredInnerPerspective();
}

void ctCardboardDetails::showStoredInnerPerspective() {
  // An inner perspective chosen but not set yet stays as the writer left it.
  if (m_keepChoice) return;
  SD::InnerPerspective ip;
  if (ProjectDocument* document = OpenDocument::document(); document && midTL >= 1 && midTL <= 4) {
    ip = SD::innerPerspective(
        document->value(static_cast<int>(midTL), QStringLiteral("joDomainIDX")),
        document->value(static_cast<int>(midTL), QStringLiteral("joPSRPattern")));
  }
  if (ip.domainIdx < 1) {
    selectRow(mpopPSRDomain, 0);
    selectRow(mpopPSRConcern, 0);
  } else {
    selectRow(mpopPSRDomain, ip.domainIdx);
    if (midx >= 0 && midx < 4) selectRow(mpopPSRConcern, ip.concern.at(static_cast<size_t>(midx)));
  }
  // A row that is selected already runs no handler when it is selected again: the plot
  // sequence is filled here in any case.
  PSRShow(mpopPSRConcern);
  // What the menus show now is stored: only a change the writer makes arms "Set!".
  mbtnSetPSR->setEnabled(false);
  rememberStoredRows();
}

void ctCardboardDetails::sbtnSignposts_Pressed(int index) {
  Q_UNUSED(index)
  if (midTL == 0 || !mbound) {
    Globals::MsgBox(QStringLiteral("Please select a throughline from the listbox above."),
                    QStringLiteral("You will then see the signposts."));
    msbtnSignposts->setSelectedIndex(-1);
    return;
  }
  emit CheckSignpost();
  saveSignpost();
  const int selected = msbtnSignposts->selectedIndex();
  if (selected < 0) return;
  const QString name = EncodingTexts::signpostName(msbtnSignposts->segmentCaption(selected));
  emit SignpostPressed(name);
  spPressed();
  const QString page = msbtnSignposts->ShowPopupInfo(name, QStringLiteral("StoryConcern"),
                                                     ActCard::actCaption(static_cast<int>(midx)),
                                                     SGAct.value(static_cast<int>(midx)));
  // The page covers none of the act's fields, which the writer fills next; a press on a field
  // closes the page and reaches the field, a press on the same signpost only closes it.
  openPagePopover<wSPJInfo>(
      msbtnSignposts, PopoverPlacements::ActSignpost, page, [this] { ClosePrompt(); },
      inUseWhilePopoverOpen())
      ->setOpener(msbtnSignposts->segmentButton(selected));
}

Popover::KeepClear ctCardboardDetails::inUseWhilePopoverOpen() const {
  Popover::KeepClear inUse;
  // Besides these, the window's commands (Popover::kWindowCommands).
  inUse.always = {msp_Notes, mjo_Notes, mpopPSRDomain, mpopPSRConcern, mbtnPSRHelp, mbtnSetPSR};
  for (QWidget* w = parentWidget(); w && inUse.rather.isEmpty(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) inUse.rather << tabs;
  if (inUse.rather.isEmpty()) inUse.rather << const_cast<ctCardboardDetails*>(this);
  for (ctHelp* help : window()->findChildren<ctHelp*>()) inUse.rather << help;
  return inUse;
}

void ctCardboardDetails::ClosePrompt() { msbtnPSR->setSelectedIndex(-1); }

void ctCardboardDetails::textChanged(const QString& controlName, QWidget* control) {
  if (Globals::nx && Globals::nx->id > 0) InsertUpdateData(controlName, control);
}

void ctCardboardDetails::saveSignpost() { InsertUpdateData(QString(), msbtnSignposts); }

void ctCardboardDetails::InsertUpdateData(const QString& controlName, QWidget* control) {
  if (!savesEnabled() || m_saveLock.isLocked() || m_unread) return;
  if (midTL < 1 || midTL > 4 || midx < 0 || midx > 3) return;
  ProjectDocument* document = OpenDocument::document();
  if (!document) return;
  const int act = static_cast<int>(midx);
  const int throughline = static_cast<int>(midTL);
  if (controlName.isEmpty()) {
    // A choice is stored at once, with whatever else waits; made among the signposts of a
    // Domain not saved yet, it is stored once that Domain is.
    document->setSignpost(throughline, act, msbtnSignposts->selectedIndex() + 1, msbtnSignposts,
                          modelDomain());
    OpenDocument::storeNow();
    return;
  }
  const QString column = SD::columnFor(controlName, act);
  if (column.isEmpty()) return;
  // Into the column of the act shown now, once it is handed over (a note's typing when it
  // pauses, the note is left or the document is read); stored once typing pauses. Every panel
  // that shows the value shows it as typed.
  OpenDocument::typed(control, [owner = QPointer<ProjectDocument>(document), throughline, column,
                                text = QPointer<QWidget>(control)] {
    if (owner && text) owner->setValue(throughline, column, TextAreas::plainText(text), text);
  });
}

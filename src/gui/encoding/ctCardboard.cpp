#include "gui/encoding/ctCardboard.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/encoding/EncodingTexts.h"
#include "core/encoding/SignpostBoard.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/Narvex.h"
#include "core/weaving/WeavingBoard.h"
#include "gui/controls/OneLineDelegate.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/OpenDocument.h"
#include "gui/editors/ctHelp.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/placement/Anchors.h"
#include "gui/placement/TabPanel.h"
#include "gui/text/TextAreas.h"
#include "gui/text/UnreadMark.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace SB = SignpostBoard;

namespace {
constexpr int kRowHeight = 25;
constexpr int kLabelWidth = 35;
// Marks a row whose stored data could not be read: it is shown but never bound.
constexpr int kFailedRole = Qt::UserRole + 1;

// The throughline list. A press on a cell asks the board first and selects the row only
// when the board lets it; nothing else (dragging, the arrows, typing) changes the selection, so
// the act cards always edit the throughline of the row that was pressed. Space or Return on the
// cell that has the keyboard presses it, as a click does.
class ThroughlineList final : public QTableWidget {
public:
  using QTableWidget::QTableWidget;
  std::function<bool(int, int, int, int)> cellPressed;

protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QModelIndex index = indexAt(event->position().toPoint());
    const QPoint at = event->position().toPoint();
    // Only a left press on a cell that the board accepts selects its row.
    if (!index.isValid() || event->button() != Qt::LeftButton ||
        (cellPressed && cellPressed(index.row(), index.column(), at.x(), at.y()))) {
      event->accept();
      return;
    }
    QTableWidget::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const QModelIndex index = currentIndex();
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    if (!press || event->modifiers() != Qt::NoModifier || !index.isValid()) {
      QTableWidget::keyPressEvent(event);
      return;
    }
    event->accept();
    if (cellPressed && cellPressed(index.row(), index.column(), 0, 0)) return;
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    if (event && event->type() != QEvent::MouseButtonPress) return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
  }
  void keyboardSearch(const QString& /*search*/) override {}
  void resizeEvent(QResizeEvent* event) override {
    QTableWidget::resizeEvent(event);
    // Column 0 holds the label; the seven card columns share the rest.
    const int rest = viewport()->width() - kLabelWidth;
    setColumnWidth(0, kLabelWidth);
    for (int c = 1; c <= SB::cardCount; ++c)
      setColumnWidth(c, rest / SB::cardCount + (c == SB::cardCount ? rest % SB::cardCount : 0));
  }
};

void setBold(QWidget* w, bool bold, int pointSize = 0) {
  QFont f = w->font();
  f.setBold(bold);
  if (pointSize > 0) f.setPointSize(pointSize);
  w->setFont(f);
}

void centre(QTableWidgetItem* item) {
  if (item) item->setTextAlignment(Qt::AlignCenter);
}

// A card's cell: its headline, or the mark of none centred.
void setCell(QTableWidgetItem* item, const QString& text) {
  if (!item) return;
  if (item->text() != text) item->setText(text);
  if (text == SB::noHeadline)
    centre(item);
  else if (item->data(Qt::TextAlignmentRole).isValid())
    item->setData(Qt::TextAlignmentRole, QVariant());
}
}  // namespace

ctCardboard::ctCardboard(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctCardboard"));
  setGeometry(0, 0, 758, 815);
  setAutoFillBackground(false);
  buildControls();
  lbSPJ_Opening();
  attachHandlers();
}

ctCardboardDetails* ctCardboard::card(int act) const {
  return act >= 0 && act < int(mcards.size()) ? mcards[size_t(act)] : nullptr;
}

void ctCardboard::buildControls() {
  auto* list = new ThroughlineList(this);
  mlbSPJ = list;
  mlbSPJ->setObjectName(QStringLiteral("lbSPJ"));
  mlbSPJ->setGeometry(0, 0, 758, 133);
  mlbSPJ->setColumnCount(SB::cardCount + 1);
  mlbSPJ->setHorizontalHeaderLabels(SB::headers());
  mlbSPJ->verticalHeader()->setVisible(false);
  mlbSPJ->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  mlbSPJ->verticalHeader()->setDefaultSectionSize(kRowHeight);
  mlbSPJ->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  mlbSPJ->horizontalHeader()->setSectionsClickable(false);
  mlbSPJ->horizontalHeader()->setHighlightSections(false);
  mlbSPJ->setShowGrid(true);
  mlbSPJ->setSortingEnabled(false);
  mlbSPJ->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mlbSPJ->setSelectionBehavior(QAbstractItemView::SelectRows);
  mlbSPJ->setSelectionMode(QAbstractItemView::SingleSelection);
  mlbSPJ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mlbSPJ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mlbSPJ->setWordWrap(false);
  // A cell lays out only as much of its headline as it can show.
  mlbSPJ->setItemDelegate(new OneLineDelegate(mlbSPJ));
  for (int tl = 1; tl <= SB::throughlineCount; ++tl) {
    std::array<QString, SB::cardCount> cells;
    cells.fill(SB::noHeadline);
    addListRow(tl, 0, cells, false);
  }
  Anchors::lock(mlbSPJ, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

  mRectangle1 = new QFrame(this);
  mRectangle1->setObjectName(QStringLiteral("Rectangle1"));
  mRectangle1->setGeometry(0, 170, 758, 645);
  mRectangle1->setStyleSheet(
      QStringLiteral("#Rectangle1 { background-color: #FFFFFF; border: 1px solid #FFFFFF; }"));
  Anchors::lock(mRectangle1, Anchors::All);

  mtpSPJO = new TabPanel(mRectangle1);
  mtpSPJO->setObjectName(QStringLiteral("tpSPJO"));
  mtpSPJO->setGeometry(20, 0, 718, 634);
  setBold(mtpSPJO->tabBar(), true, 13);
  mtpSPJO->addPages({QStringLiteral("Beginning Hook"), QStringLiteral("Middle Build Up"),
                     QStringLiteral("Middle Break Down"), QStringLiteral("Ending Payoff")});
  mtpSPJO->setCurrentIndex(0);
  Anchors::lock(mtpSPJO, Anchors::All);

  // The cards stand at 40, 213 of the board, on their pages.
  const QPoint cardOnPage =
      QPoint(40, 213) - mRectangle1->pos() - mtpSPJO->pos() - mtpSPJO->pageRect().topLeft();
  for (int act = 0; act < SB::throughlineCount; ++act) {
    auto* c = new ctCardboardDetails(mtpSPJO->page(act));
    c->setObjectName(QStringLiteral("ctCardboardDetails%1").arg(act + 1));
    c->setIdTL(0);
    c->setIdx(act);
    c->setTblID(0);
    c->setGeometry(QRect(cardOnPage, QSize(680, 580)));
    // The card follows its page's height; its width is the page's less the margins, which
    // never changes. Where the page scrolls up and down, its scroll bar takes the margin to the
    // card's right, and the page need not scroll across as well.
    Anchors::lock(c, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    mcards[size_t(act)] = c;
  }

  mlblTL = new QLabel(QStringLiteral("Throughline"), this);
  mlblTL->setObjectName(QStringLiteral("lblTL"));
  mlblTL->setGeometry(0, 145, 758, 22);
  QPalette p = mlblTL->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  mlblTL->setPalette(p);
  setBold(mlblTL, true);
  // As wide as the board, like the list above it: it asks for no width of its own, so that
  // the page that holds the board can scroll up and down without scrolling across too.
  Anchors::lock(mlblTL, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
}

void ctCardboard::attachHandlers() {
  static_cast<ThroughlineList*>(mlbSPJ)->cellPressed = [this](int row, int column, int x, int y) {
    return lbSPJ_CellPressed(row, column, x, y);
  };
  connect(mtpSPJO, &QTabWidget::currentChanged, this, &ctCardboard::tpSPJO_PanelChanged);
  for (int act = 0; act < SB::throughlineCount; ++act) {
    ctCardboardDetails* c = mcards[size_t(act)];
    connect(c, &ctCardboardDetails::DomainPressed, this, &ctCardboard::DomainHelptext);
    connect(c, &ctCardboardDetails::SignpostPressed, this, &ctCardboard::SignpostHelptext);
    connect(c, &ctCardboardDetails::PSRPressed, this, &ctCardboard::PSRHelptext);
    connect(c, &ctCardboardDetails::CheckSignpost, this, &ctCardboard::DrawPSR);
    connect(c, &ctCardboardDetails::SetPSR, this,
            [this, act](qint64 domain, bool reload) { cards_SetPSR(act, domain, reload); });
  }
  SaveQuestion::showsParts(this, [this](const QStringList& parts) { return showNamed(parts); });
  OpenDocument& document = OpenDocument::instance();
  connect(&document, &OpenDocument::valueChanged, this,
          [this](int throughline, const QString& column) {
            document_valueChanged(throughline, column);
          });
  connect(&document, &OpenDocument::rowMade, this, [this](int throughline, qint64 id) {
    if (QTableWidgetItem* label = mlbSPJ->item(throughline - 1, 0);
        label && throughline <= mlbSPJ->rowCount())
      label->setData(Qt::UserRole, id);
  });
}

void ctCardboard::lbSPJ_Opening() {
  for (int row = 0; row < mlbSPJ->rowCount(); ++row)
    for (int c = 1; c <= SB::cardCount; ++c) centre(mlbSPJ->item(row, c));
}

void ctCardboard::addListRow(int throughline, qint64 id, const std::array<QString, 7>& cells,
                             bool failed) {
  const int row = mlbSPJ->rowCount();
  mlbSPJ->insertRow(row);
  auto* label = new QTableWidgetItem(EncodingTexts::throughlineShort(throughline));
  if (id != 0) label->setData(Qt::UserRole, id);
  label->setData(kFailedRole, failed);
  mlbSPJ->setItem(row, 0, label);
  for (int c = 1; c <= SB::cardCount; ++c) {
    auto* item = new QTableWidgetItem(cells.at(size_t(c - 1)));
    if (item->text() == SB::noHeadline) centre(item);
    mlbSPJ->setItem(row, c, item);
  }
  showRowState(row, failed);
}

void ctCardboard::showRowState(int row, bool failed) {
  mlbSPJ->item(row, 0)->setData(kFailedRole, failed);
  const Qt::ItemFlags flags =
      failed ? Qt::ItemFlags() : Qt::ItemFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  for (int c = 0; c <= SB::cardCount; ++c) {
    QTableWidgetItem* item = mlbSPJ->item(row, c);
    item->setFlags(flags);
    item->setToolTip(failed ? UnreadMark::words() : QString());
    // The headlines of a row not read are unknown, not missing: the cells say so.
    if (failed && c > 0) {
      item->setText(UnreadMark::shortWords());
      centre(item);
    }
  }
  if (failed) rereadWhenFree();
}

void ctCardboard::rereadWhenFree() {
  // Another program's lock stopped the read: the rows are read again once it ends. Any other
  // failure is read again when the board is shown again.
  if (!DbReads::instance().locked() || std::exchange(m_rereadWaits, true)) return;
  DbReads::instance().whenReadable(this, [this] {
    m_rereadWaits = false;
    rereadRows();
  });
}

namespace {
// The board's rows as the open project's document holds them: what is stored, with the
// headlines typed and waiting. The document reads a row once, so showing the board again reads
// nothing another program's lock could stop.
QList<SB::Row> boardRows(int count) {
  if (count <= 0 || count > SB::throughlineCount) count = SB::throughlineCount;
  ProjectDocument* document = OpenDocument::document();
  QList<SB::Row> rows;
  for (int throughline = 1; throughline <= count; ++throughline) {
    SB::Row row;
    row.throughline = throughline;
    row.cells.fill(SB::noHeadline);
    if (document && !document->load(throughline)) {
      row.failed = true;
    } else if (document) {
      row.id = document->rowId(throughline);
      for (int card = 0; card < SB::cardCount; ++card)
        row.cells.at(size_t(card)) =
            SB::cellText(document->value(throughline, Weaving::headlineColumn(card)).toString());
    }
    rows.append(row);
  }
  return rows;
}
}  // namespace

void ctCardboard::DisplayData(int count) {
  mlbSPJ->setRowCount(0);
  mlblTL->setText(QStringLiteral("Throughline"));
  setBold(mlblTL, false);
  if (count <= 0 || count > SB::throughlineCount) count = SB::throughlineCount;
  const ctHelp::Hold help;
  for (int act = 0; act < count; ++act) mcards[size_t(act)]->setTblID(0);
  for (const SB::Row& row : boardRows(count))
    addListRow(row.throughline, row.id, row.cells, row.failed);
}

void ctCardboard::refresh() {
  const ctHelp::Hold help;
  const int row = selectedRow();
  if (row >= 0)
    for (ctCardboardDetails* c : mcards)
      if (c->isBound() && c->idTL() == row + 1) c->setIdTL(row + 1);
  for (const SB::Row& stored : boardRows(0)) {
    const int r = stored.throughline - 1;
    QTableWidgetItem* label = mlbSPJ->item(r, 0);
    // A row read before may fail now: it keeps what it shows, as the list does not let go
    // of the row chosen.
    if (!label || stored.failed) continue;
    if (label->data(kFailedRole).toBool()) showRowState(r, false);
    if (stored.id != 0) label->setData(Qt::UserRole, stored.id);
    for (int c = 1; c <= SB::cardCount; ++c)
      setCell(mlbSPJ->item(r, c), stored.cells.at(size_t(c - 1)));
  }
}

void ctCardboard::rereadRows() {
  bool waiting = false;
  for (int r = 0; r < mlbSPJ->rowCount(); ++r) {
    QTableWidgetItem* label = mlbSPJ->item(r, 0);
    if (!label || !label->data(kFailedRole).toBool()) continue;
    waiting = true;
  }
  if (!waiting) return;
  for (const SB::Row& stored : boardRows(mlbSPJ->rowCount())) {
    const int r = stored.throughline - 1;
    QTableWidgetItem* label = mlbSPJ->item(r, 0);
    if (!label || !label->data(kFailedRole).toBool()) continue;
    if (stored.failed) {
      // Stopped again: it waits again.
      rereadWhenFree();
      continue;
    }
    if (stored.id != 0) label->setData(Qt::UserRole, stored.id);
    showRowState(r, false);
    for (int c = 1; c <= SB::cardCount; ++c)
      setCell(mlbSPJ->item(r, c), stored.cells.at(size_t(c - 1)));
  }
}

void ctCardboard::document_valueChanged(int throughline, const QString& column) {
  const int card = int(Weaving::cardColumns().indexOf(column));
  // Only the headlines stand in the list, and only of rows it shows.
  if (card < 0 || card % 2 != 0 || throughline < 1 || throughline > mlbSPJ->rowCount()) return;
  QTableWidgetItem* label = mlbSPJ->item(throughline - 1, 0);
  ProjectDocument* document = OpenDocument::document();
  if (!label || label->data(kFailedRole).toBool() || !document) return;
  setCell(mlbSPJ->item(throughline - 1, card / 2 + 1),
          SB::cellText(document->value(throughline, column).toString()));
}

int ctCardboard::selectedRow() const {
  const QModelIndexList rows = mlbSPJ->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

bool ctCardboard::lbSPJ_CellPressed(int row, int column, int /*x*/, int /*y*/) {
  if (!Globals::nx || Globals::nx->id == 0) {
    Globals::MsgBox(QStringLiteral("Please save/select story first!"),
                    QStringLiteral("The story id is required in order to save your input."));
    return true;
  }
  QTableWidgetItem* label = mlbSPJ->item(row, 0);
  // A row whose data could not be read is never bound to the act cards.
  if (!label || label->data(kFailedRole).toBool() || row >= SB::throughlineCount) return true;

  // The act cards ask for help as they load, one request after another; while the hold
  // lives the help panel shows only the last of them.
  const ctHelp::Hold help;
  // The cards show the throughline's values in the document: what was typed in another
  // row's cards stays in the document, and goes on being stored, without a question.
  const bool shown = std::all_of(mcards.begin(), mcards.end(), [row](const auto* c) {
    return c->isBound() && c->idTL() == row + 1;
  });
  if (!shown) {
    // What was typed in the row before is stored now.
    OpenDocument::storeNow();
    const qint64 id = label->data(Qt::UserRole).toLongLong();
    for (ctCardboardDetails* c : mcards) c->setTblID(id);
  }
  for (ctCardboardDetails* c : mcards) c->setIdTL(row + 1);
  const int page = SB::actPageForColumn(column);
  mtpSPJO->setCurrentIndex(page);
  mlblTL->setText(QStringLiteral("Throughline: ") + SB::longName(row));
  setBold(mlblTL, true);
  if (page == 0) GetHelptextSignpostPanel();
  return false;
}

SaveQuestion::PartsShown ctCardboard::showNamed(const QStringList& parts) {
  int row = -1;
  for (int r = 0; r < SB::throughlineCount && r < mlbSPJ->rowCount(); ++r)
    if (SB::longName(r) == parts.value(0)) row = r;
  const QTableWidgetItem* label = row >= 0 ? mlbSPJ->item(row, 0) : nullptr;
  if (!label || label->data(kFailedRole).toBool() || !Globals::nx || Globals::nx->id == 0)
    return {};
  int act = mtpSPJO->currentIndex();
  int named = 1;
  for (int a = 0; a < mtpSPJO->count() && parts.size() > 1; ++a)
    if (mtpSPJO->tabText(a).remove(QLatin1Char('&')) == parts.at(1)) {
      act = a;
      named = 2;
    }
  // What shows now, to be put back.
  struct Bound {
    bool bound = false;
    qint64 id = 0;
    qint64 throughline = 0;
  };
  std::array<Bound, SB::throughlineCount> cards{};
  for (size_t a = 0; a < cards.size(); ++a)
    cards[a] = {mcards[a]->isBound(), mcards[a]->tblID(), mcards[a]->idTL()};
  const int wasRow = selectedRow();
  const int wasAct = mtpSPJO->currentIndex();
  const QString wasLabel = mlblTL->text();
  const bool wasBold = mlblTL->font().bold();
  showRow(row, act);
  return {named, [self = QPointer<ctCardboard>(this), cards, wasRow, wasAct, wasLabel, wasBold] {
            if (!self) return;
            if (wasRow >= 0) {
              self->showRow(wasRow, wasAct);
              return;
            }
            const ctHelp::Hold help;
            self->mlbSPJ->clearSelection();
            for (size_t a = 0; a < cards.size(); ++a) {
              self->mcards[a]->setTblID(cards[a].bound ? cards[a].id : 0);
              if (cards[a].bound) self->mcards[a]->setIdTL(cards[a].throughline);
            }
            self->m_returning = true;
            self->mtpSPJO->setCurrentIndex(wasAct);
            self->m_returning = false;
            self->mlblTL->setText(wasLabel);
            setBold(self->mlblTL, wasBold);
          }};
}

void ctCardboard::showRow(int row, int act) {
  m_returning = true;
  if (!lbSPJ_CellPressed(row, 2 * act + 1, 0, 0))
    mlbSPJ->selectionModel()->select(
        mlbSPJ->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  m_returning = false;
}

void ctCardboard::tpSPJO_PanelChanged(int page) {
  // Another act: what was typed in the act before is stored now.
  OpenDocument::storeNow();
  ctCardboardDetails* shown = card(page);
  if (!shown) return;
  shown->setIdx(page);
  // The nested change made by the return below only refreshes its act.
  if (m_returning) return;
  std::array<bool, SB::throughlineCount> unset{};
  for (size_t act = 0; act < unset.size(); ++act)
    unset[act] = mcards[act]->btnSetPSR()->isEnabled();
  const int back = SB::returnPage(page, unset);
  if (back >= 0) {
    nxButton* set = mcards[size_t(back)]->btnSetPSR();
    set->Alert = false;
    m_returning = true;
    mtpSPJO->setCurrentIndex(back);
    m_returning = false;
    Globals::MsgBox(QStringLiteral("Save the Journey before continuing."),
                    QStringLiteral("Please click [Set!]"));
    set->Alert = true;
  }
  GetHelptextSignpostPanel();
}

void ctCardboard::cards_SetPSR(int act, qint64 domain, bool reload) {
  // A throughline that now stores another domain has cleared the other acts' concerns: their
  // cards show it.
  const bool domainChanged = SavePSR(act, domain);
  if (reload || domainChanged) ReloadPSR(act);
}

void ctCardboard::GetHelptextSignpostPanel() {
  ctCardboardDetails* shown = card(mtpSPJO->currentIndex());
  if (!shown) return;
  const int selected = shown->sbtnSignposts()->selectedIndex();
  if (selected < 0) return;
  emit SignpostHelptext(
      EncodingTexts::signpostName(shown->sbtnSignposts()->segmentCaption(selected)));
}

int ctCardboard::boundThroughline() const {
  const int row = selectedRow();
  if (row >= 0 && row < SB::throughlineCount) return row + 1;
  const qint64 tl = mcards[0]->idTL();
  return tl >= 1 && tl <= SB::throughlineCount ? int(tl) : 0;
}

bool ctCardboard::SavePSR(int act, qint64 domain) {
  const int throughline = boundThroughline();
  ctCardboardDetails* raising = card(act);
  ProjectDocument* document = OpenDocument::document();
  if (throughline == 0 || !raising || !document || !document->load(throughline)) return false;
  // The other acts' concerns are taken as the document holds them, not as their menus show
  // them: a card without a signpost shows none, and a concern row names a concern of the
  // throughline's domain only.
  const int storedDomain = document->value(throughline, QStringLiteral("joDomainIDX")).toInt();
  const StoryDevelopment::ActConcern next = StoryDevelopment::setActConcern(
      storedDomain, document->value(throughline, QStringLiteral("joPSRPattern")).toString(),
      int(domain), act, raising->popPSRConcern()->currentIndex());
  if (next.repeated) {
    Globals::MsgBox(QStringLiteral("Concern already in use!"),
                    QStringLiteral("Please check this and assign it again with a different "
                                   "concern. The data will not be saved!"));
    return false;
  }
  // Both together, at once: a failure keeps them waiting together, with the notice.
  document->setValue(throughline, QStringLiteral("joDomainIDX"), next.stored.domainIdx);
  document->setValue(throughline, QStringLiteral("joPSRPattern"), next.stored.psrPattern);
  OpenDocument::storeNow();
  return storedDomain != int(domain);
}

void ctCardboard::ReloadPSR(int raisingAct) {
  const int throughline = boundThroughline();
  if (throughline == 0) return;
  const ctHelp::Hold help;
  // The raising card shows the writer's choice already; the others load what is stored.
  for (int act = 0; act < SB::throughlineCount; ++act)
    if (act != raisingAct) mcards[size_t(act)]->setIdTL(throughline);
}

void ctCardboard::DrawPSR() {
  std::array<int, SB::throughlineCount> selected{};
  for (size_t act = 0; act < mcards.size(); ++act)
    selected[act] = mcards[act]->sbtnSignposts()->selectedIndex();
  const QString order = SB::signpostOrder(selected);
  for (ctCardboardDetails* c : mcards) c->cnvPattern()->setPattern(order);
}

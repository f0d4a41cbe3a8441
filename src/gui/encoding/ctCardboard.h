#pragma once

#include "gui/document/SaveQuestion.h"

#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QTableWidget;
class TabPanel;
class ctCardboardDetails;

// The signpost board of the Encoding page: the list of the four throughlines with the
// headlines of their seven cards, the label of the throughline chosen, and the four act tabs,
// each with the act card of its act. A press on a list cell binds the four act cards to that
// throughline and opens the act of the pressed card; the board keeps the list in step with
// what the cards store, stores the inner perspective of all four acts together and relays
// the cards' help requests to its page.
class ctCardboard final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCardboard)
public:
  explicit ctCardboard(QWidget* parent = nullptr);

  QTableWidget* lbSPJ() const { return mlbSPJ; }
  QFrame* Rectangle1() const { return mRectangle1; }
  TabPanel* tpSPJO() const { return mtpSPJO; }
  ctCardboardDetails* ctCardboardDetails1() const { return mcards[0]; }
  ctCardboardDetails* ctCardboardDetails2() const { return mcards[1]; }
  ctCardboardDetails* ctCardboardDetails3() const { return mcards[2]; }
  ctCardboardDetails* ctCardboardDetails4() const { return mcards[3]; }
  // The act card of act 0 to 3.
  ctCardboardDetails* card(int act) const;
  QLabel* lblTL() const { return mlblTL; }

  // Rebuilds the list from the open project's rows for the first count throughlines (0 for
  // all four) and empties their act cards; no throughline is chosen afterwards.
  void DisplayData(int count);
  // Shows the project's values in the list and in the act cards of the row chosen, keeping an
  // inner perspective chosen but not set yet.
  void refresh();
  // The list row chosen (0 to 3), -1 for none.
  int selectedRow() const;

  // A press on a list cell, before the list selects the row: true when the press is
  // consumed and the row must not be selected.
  bool lbSPJ_CellPressed(int row, int column, int x, int y);
  // A change of act tab, by the writer or by code.
  void tpSPJO_PanelChanged(int page);

signals:
  // A plot-sequence item, a signpost (or "StoryEncoding") or an inner-perspective domain was
  // chosen on an act card.
  void PSRHelptext(const QString& text);
  void SignpostHelptext(const QString& text);
  void DomainHelptext(const QString& text);

private:
  void buildControls();
  void attachHandlers();
  void lbSPJ_Opening();
  void addListRow(int throughline, qint64 id, const std::array<QString, 7>& cells, bool failed);
  // A row whose card row could not be read says so in its cells and cannot be chosen
  // (failed), until it has been read; another program's lock ended, it is read again by
  // itself (rereadRows).
  void showRowState(int row, bool failed);
  void rereadWhenFree();
  void rereadRows();

  // The throughline's row and its act as the question about what waits names them (see
  // SaveQuestion::showsParts): the act cards bound to that throughline, at that act.
  SaveQuestion::PartsShown showNamed(const QStringList& parts);
  // As a press on the row's cell of the act does, without asking for a Set! left.
  void showRow(int row, int act);

  // The act cards' events; act is the raising card's act.
  void cards_SetPSR(int act, qint64 domain, bool reload);

  void GetHelptextSignpostPanel();
  // Stores the domain with the raising act's concern; true when the throughline's stored
  // domain changed with it.
  bool SavePSR(int act, qint64 domain);
  void ReloadPSR(int raisingAct);
  void DrawPSR();

  // The throughline that the act cards edit: the chosen row's, else the one the cards are
  // bound to; 0 for none.
  int boundThroughline() const;
  // A value of the open project's document changed: a headline shows in its list cell.
  void document_valueChanged(int throughline, const QString& column);

  QTableWidget* mlbSPJ = nullptr;
  QFrame* mRectangle1 = nullptr;
  TabPanel* mtpSPJO = nullptr;
  std::array<ctCardboardDetails*, 4> mcards{};
  QLabel* mlblTL = nullptr;
  // True while a change of act tab returns the writer to an act with an unset choice, or shows
  // an act for the question about what waits: that change asks for no Set!.
  bool m_returning = false;
  // A read again of rows not read waits for reads to get through.
  bool m_rereadWaits = false;
};

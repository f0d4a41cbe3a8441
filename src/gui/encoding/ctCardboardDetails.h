#pragma once

#include "gui/document/SaveLock.h"
#include "gui/popover/Popover.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>

class BSPattern;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class nxBtnSPPSR;
class nxButton;
class nxPopupMenu;

// The editor of one act of one throughline: the act's signpost with its headline and notes,
// the inner perspective and plot sequence, and the journey to the next act with its headline
// and notes. The card shows the open project's document (ProjectDocument) and writes into it;
// the document's writer stores a choice at once and typing once it pauses.
// The board drives a card through idx, tblID and idTL and handles its signals.
class ctCardboardDetails final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCardboardDetails)
public:
  explicit ctCardboardDetails(QWidget* parent = nullptr);

  // The act, 0 to 3. Setting 3 gives the card the layout of the last act (no journey).
  qint64 idx() const { return midx; }
  void setIdx(qint64 value);
  // The throughline shown, 1 to 4, 0 for none. Setting it loads the card and binds it.
  qint64 idTL() const { return midTL; }
  void setIdTL(qint64 value);
  // The throughline's row id; 0 empties the card and unbinds it until the next idTL.
  qint64 tblID() const { return mtblID; }
  void setTblID(qint64 value);

  // True while the card writes: loaded for a throughline and not being filled or emptied.
  bool savesEnabled() const { return PerformInsertUpdate && mbound; }
  // Whether the card shows a throughline's texts (a load for one bound it), and whether a
  // failure whose cause lasts has locked them (the next load unlocks them).
  bool isBound() const { return mbound; }
  bool isSaveLocked() const { return m_saveLock.isLocked(); }

  // The signposts of the throughline on show per act (1 to 4, 0 for none); shared by the
  // four cards.
  static const std::array<qint64, 4>& sharedPattern() { return spTLPattern; }
  // Puts the shared value back (tests leave it as they found it).
  static void setShared(const std::array<qint64, 4>& pattern) { spTLPattern = pattern; }

  QLabel* Label1() const { return mLabel1; }
  QLabel* lblSignpost() const { return mlblSignpost; }
  QLabel* lblJourney() const { return mlblJourney; }
  nxBtnSPPSR* sbtnSignposts() const { return msbtnSignposts; }
  QPlainTextEdit* jo_Notes() const { return mjo_Notes; }
  QLineEdit* jo_Headline() const { return mjo_Headline; }
  QLineEdit* sp_Headline() const { return msp_Headline; }
  QLabel* lblPS() const { return mlblPS; }
  nxBtnSPPSR* sbtnPSR() const { return msbtnPSR; }
  QPushButton* btnPromptAISPPS() const { return mbtnPromptAISPPS; }
  QLabel* lblActDescription() const { return mlblActDescription; }
  QLabel* lblInnerPerspective() const { return mlblInnerPerspective; }
  nxPopupMenu* popPSRDomain() const { return mpopPSRDomain; }
  QPushButton* btnPSRHelp() const { return mbtnPSRHelp; }
  nxPopupMenu* popPSRConcern() const { return mpopPSRConcern; }
  nxButton* btnSetPSR() const { return mbtnSetPSR; }
  QLabel* lblJourneyNotes() const { return mlblJourneyNotes; }
  QPushButton* btnReset() const { return mbtnReset; }
  QPlainTextEdit* sp_Notes() const { return msp_Notes; }
  QLabel* lblSignpostNotes() const { return mlblSignpostNotes; }
  QPushButton* btnPromptSPOrder() const { return mbtnPromptSPOrder; }
  BSPattern* cnvPattern() const { return mcnvPattern; }

  // Applies the signpost selected on the signpost button to the card, with the throughline's
  // stored inner perspective for this act.
  void spPressed();
  // Rewrites the journey line from the selected signpost and the next act's.
  void SetJourneyHeadline();

signals:
  void PSRPressed(const QString& caption);
  void SignpostPressed(const QString& caption);
  void CheckSignpost();
  // The domain row to store with the four acts' concerns; reload asks the board to load the
  // other acts again from the stored row.
  void SetPSR(qint64 domain, bool reload);
  void DomainPressed(const QString& caption);

private:
  // What the popovers the card opens leave uncovered: always the act's notes, its inner
  // perspective's menus with "?" and Set!, and the window's Update!; where the screen has
  // room, the act's tabs with the whole card and the help panel, which shows the help of what
  // was pressed, as well.
  Popover::KeepClear inUseWhilePopoverOpen() const;
  void buildControls();
  void attachHandlers();
  // One of the three assignments that build the card: true while the card is being built.
  bool building(int step);
  // Locks the controls to the card's edges for the card's act.
  void lockEdges();
  // The last act's layout: no journey, the signpost's notes down to the rows of the inner
  // perspective and plot sequence, placed from the card's height.
  void placeLastAct();
  void GetSQLFldNames();
  // Shows the throughline's stored row (see the definition for what a row shown again keeps).
  void DisplayDataSPJ();
  // Shows the document's value in the text control, unless it shows it already.
  void showStored(QWidget* text, const QString& value);
  // The text control of a name of dFldNames.
  QWidget* textOf(const QString& controlName) const;
  // A value of the document changed: the card shows it where it shows that value.
  void documentChanged(int throughline, const QString& column, const QObject* source);
  void emptyCard();
  // The throughline's row could not be read: the texts and the signposts say so and take no
  // change (UnreadMark) and, once another program's lock lets reads through, the card loads
  // again.
  void markUnread();
  void clearUnread();
  QList<QWidget*> readControls() const;
  // Puts the inner perspective and the plot sequence back to nothing chosen, disabled, without
  // running the menus' handlers: what a card shows before its throughline's row is read.
  void clearInnerPerspective();
  // Selects the stored domain and this act's stored concern (0 for none) in the menus, fills
  // the plot sequence for it and leaves "Set!" disarmed: the menus show what is stored.
  void showStoredInnerPerspective();
  // Remembers the rows the menus show as what is stored, which the writer's changes are
  // compared with.
  void rememberStoredRows();
  // True while the domain or concern menu shows another row than the stored one.
  bool choiceDiffersFromStored() const;
  void setTextsEnabled(bool enabled);
  QStringList signpostCaptions() const;
  // Puts one text control's value (by its name) or, with an empty name, the signpost choice
  // into the document.
  void InsertUpdateData(const QString& controlName, QWidget* control);
  void saveSignpost();
  void sbtnSignposts_Pressed(int index);
  void textChanged(const QString& controlName, QWidget* control);
  void ClosePrompt();

  // The inner perspective and plot sequence (ctCardboardDetailsPSR.cpp).
  void attachInnerPerspectiveHandlers();
  void popPSRDomain_Opening();
  void popPSRDomain_SelectionChanged(int row);
  void PSRShowConcern(qint64 domainId, int row);
  void popPSRConcern_SelectionChanged(int row);
  void PSRShow(nxPopupMenu* menu);
  void sbtnPSR_Pressed(int index);
  void btnSetPSR_Pressed();
  void btnReset_Pressed();
  // Stores "no concern" for this act only: the other acts keep their concerns, and the
  // throughline its domain while one of them holds a concern.
  void resetOwnConcern();
  // The prompts, the signpost order's explanation and the inner-perspective help.
  void btnPromptAISPPS_Pressed();
  void btnPromptSPOrder_Pressed();
  void cnvPattern_MouseDown(int x, int y);
  void btnPSRHelp_Pressed();
  // The throughline's domain in the story model (1 to 4, 0 for none).
  int modelDomain() const;

  qint64 midx = 0;
  qint64 midTL = 0;
  qint64 mtblID = 0;
  QList<QPair<QString, QString>> dFldNames;
  bool PerformInsertUpdate = false;
  // Set by a load for a throughline, cleared when the card is emptied: an emptied card that
  // no list press has bound again writes nothing.
  bool mbound = false;
  // The throughline and project the card last loaded; a load of the same keeps what waits.
  qint64 m_shownThroughline = 0;
  qint64 m_shownProject = 0;
  // True while a load of the throughline shown again keeps the inner perspective chosen.
  bool m_keepChoice = false;
  // The row could not be read (the card's values are marked), and a load waits for reads to
  // get through.
  bool m_unread = false;
  bool m_rereadWaits = false;
  // Locked after a save failed for a lasting cause (and said so): the texts and the signpost
  // take no more changes until the card is loaded or emptied again.
  SaveLock m_saveLock;
  QStringList SGAct;
  // The issues shown on the plot-sequence button, in segment order.
  QStringList arrPSR;
  int StartupPattern = 0;
  // The domain row the card showed as stored when it was last loaded or set; the concern
  // menu keeps its stored row in IdxSelected.
  int m_storedDomainRow = 0;

  static std::array<qint64, 4> spTLPattern;

  QLabel* mLabel1 = nullptr;
  QLabel* mlblSignpost = nullptr;
  QLabel* mlblJourney = nullptr;
  nxBtnSPPSR* msbtnSignposts = nullptr;
  QPlainTextEdit* mjo_Notes = nullptr;
  QLineEdit* mjo_Headline = nullptr;
  QLineEdit* msp_Headline = nullptr;
  QLabel* mlblPS = nullptr;
  nxBtnSPPSR* msbtnPSR = nullptr;
  QPushButton* mbtnPromptAISPPS = nullptr;
  QLabel* mlblActDescription = nullptr;
  QLabel* mlblInnerPerspective = nullptr;
  nxPopupMenu* mpopPSRDomain = nullptr;
  QPushButton* mbtnPSRHelp = nullptr;
  nxPopupMenu* mpopPSRConcern = nullptr;
  nxButton* mbtnSetPSR = nullptr;
  QLabel* mlblJourneyNotes = nullptr;
  QPushButton* mbtnReset = nullptr;
  QPlainTextEdit* msp_Notes = nullptr;
  QLabel* mlblSignpostNotes = nullptr;
  QPushButton* mbtnPromptSPOrder = nullptr;
  BSPattern* mcnvPattern = nullptr;
};

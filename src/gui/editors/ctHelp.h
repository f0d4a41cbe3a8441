#pragma once

#include "core/pages/HelpRequest.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class HtmlView;
class QPushButton;

// The help panel: shows the help page of the help request assigned to d, and opens the
// caption-and-text editor on that entry with "Edit ...".
class ctHelp final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctHelp)
public:
  explicit ctHelp(QWidget* parent = nullptr);
  ~ctHelp() override;

  // The current request, the very object last assigned.
  HelpRequestPtr d() const { return md; }
  // Stores the request and shows its page; nothing (a null request) leaves the page.
  // A page equal to the one shown is not loaded again: the view goes back to its top.
  void setD(HelpRequestPtr request);

  // While a Hold lives, setD builds each request's page (its messages appear as
  // always) but only the last page built is shown, once, when the last Hold ends.
  // For a series of requests of which only the last stays visible (clearing a window).
  // Holds nest; a panel deleted meanwhile is let go.
  class Hold final {
  public:
    explicit Hold(ctHelp* help);
    // Holds every help panel there is: for a panel that sends its requests upwards and
    // knows no help panel.
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    void hold(ctHelp* help);
    std::vector<QPointer<ctHelp>> m_helps;
  };

  // Lays out and paints, unseen, a sample of every text style of the help pages, so that
  // their fonts are loaded before the first page shows (while the database opens).
  void prepareFonts();

  // A complete page, shown unchanged when not empty.
  QString html() const { return mhtml; }
  void setHtml(const QString& page);

  HtmlView* viewer() const { return m_viewer; }

  void Button1_Opening();
  void Button1_Pressed();

private:
  QPushButton* Button1() const { return m_button1; }
  void showPage(const QString& page);

  int m_holds = 0;
  // The page a Hold keeps back, and whether there is one.
  QString m_heldPage;
  bool m_pageHeld = false;
  // The page last handed to the view and the file it was shown from.
  QString m_shownPage;
  QString m_shownFile;

  HelpRequestPtr md;
  QString mhtml;
  HtmlView* m_viewer = nullptr;
  QPushButton* m_button1 = nullptr;
};

#pragma once

#include "core/pages/HelpRequest.h"

#include <QWidget>

class HtmlView;
class QPushButton;

// The help panel: shows the help page of the help request assigned to d, and opens the
// caption-and-text editor on that entry with "Edit ...".
class ctHelp final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctHelp)
public:
  explicit ctHelp(QWidget* parent = nullptr);

  // The current request, the very object last assigned.
  HelpRequestPtr d() const { return md; }
  // Stores the request and shows its page; nothing (a null request) leaves the page.
  void setD(HelpRequestPtr request);

  // A complete page, shown unchanged when not empty.
  QString html() const { return mhtml; }
  void setHtml(const QString& page);

  HtmlView* viewer() const { return m_viewer; }

  void Button1_Opening();
  void Button1_Pressed();

private:
  QPushButton* Button1() const { return m_button1; }

  HelpRequestPtr md;
  QString mhtml;
  HtmlView* m_viewer = nullptr;
  QPushButton* m_button1 = nullptr;
};

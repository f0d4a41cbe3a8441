#pragma once

#include "gui/controls/Page.h"

#include "core/report/NarvexReport.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <future>
#include <memory>
#include <optional>
#include <vector>

class HtmlView;
class QGroupBox;
class QPushButton;
class RadioGroup;

// The "Narvex" page: the report of the open project, the choice between the overview and
// the details, and printing; the main window wires the print button.
class ReportPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ReportPage)
public:
  explicit ReportPage(QWidget* page);
  // Waits for the details still being read (see CreateNarvex).
  ~ReportPage() override;

  QGroupBox* GroupBox4 = nullptr;
  HtmlView* nxHTML = nullptr;
  QPushButton* Button2 = nullptr;
  RadioGroup* rgNX = nullptr;

  // The report: the overview or the full report, by rgNX.
  void CreateNarvexCompact();
  void CreateNarvex();
  // Overview (0) shows the compact report, Details (1) the full one.
  void rgNX_SelectionChanged(int index);

  // The detailed report page; setting it shows the page in the report viewer.
  QString html() const;
  void setHtml(const QString& page);

  // The panels whose stored texts the details show (the characters'); the overview shows
  // the model's choices alone, which no panel leaves unwritten. Set by the window.
  void setDetailsPanels(const QObject* panels) { m_detailsPanels = panels; }
  // Writes what was typed and not written yet in the panels whose texts the report chosen
  // shows. Empty when nothing of it is left unwritten, else what the message about it says
  // (see PendingSave::flushBeforeStep).
  QString flushShown() const;
  // Says that the report shown lacks what was typed; unsaved: what flushShown said.
  static void tellUnsaved(const QString& unsaved);

protected:
  // The report is built anew each time its help is asked for.
  void refreshForHelp() override;

private:
  // A lock stopped the report's reads: it is made again once reads get through, once however
  // often it was stopped meanwhile.
  void remakeWhenReadable();
  bool m_waitingForReads = false;
  QString mhtml;
  // The report shown last as CreateNarvex made it, in parts; html() puts them together.
  std::optional<NarvexReport::Parts> m_parts;
  // The details of a project whose own texts make a large report are read on another thread
  // (the writer's texts in the database as well): the report shown last, while it is read,
  // and every read not ended yet, which the page waits for before it goes.
  std::shared_future<NarvexReport::Parts> m_reading;
  std::vector<std::shared_future<NarvexReport::Parts>> m_readings;
  QPointer<const QObject> m_detailsPanels;
};

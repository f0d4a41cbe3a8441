#pragma once

#include <QWidget>

class HtmlView;
class QGroupBox;
class QPushButton;
class RadioGroup;

// The "Narvex" page: the report of the open project, the choice between the overview and
// the details, and printing; the main window wires its buttons.
class ReportPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ReportPage)
public:
  explicit ReportPage(QWidget* page);

  QGroupBox* GroupBox4 = nullptr;
  HtmlView* nxHTML = nullptr;
  QPushButton* Button2 = nullptr;
  RadioGroup* rgNX = nullptr;
};

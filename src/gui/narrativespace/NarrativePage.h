#pragma once

#include <QWidget>

class TabPanel;
class ctGenre;
class ctNarrativeDevice;
class ctPOP;
class ctPOV;

// The "Narrative" page: a tab panel with the genre, narrative-device, narrative-space and
// point-of-view panels.
class NarrativePage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NarrativePage)
public:
  explicit NarrativePage(QWidget* page);

  TabPanel* tpNarrative = nullptr;
  ctGenre* ctGenre1 = nullptr;
  ctNarrativeDevice* ctNarrativeDevice1 = nullptr;
  ctPOP* ctPOP1 = nullptr;
  ctPOV* ctPOV1 = nullptr;

  void tpNarrative_PanelChanged(int /*index*/) {}
};

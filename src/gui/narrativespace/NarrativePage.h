#pragma once

#include "gui/controls/Page.h"

#include <QWidget>

class TabPanel;
class ctGenre;
class ctNarrativeDevice;
class ctPOP;
class ctPOV;

// The "Narrative" page: a tab panel with the genre, narrative-device, narrative-space and
// point-of-view panels.
class NarrativePage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NarrativePage)
public:
  explicit NarrativePage(QWidget* page);

  TabPanel* tpNarrative = nullptr;
  ctGenre* ctGenre1 = nullptr;
  ctNarrativeDevice* ctNarrativeDevice1 = nullptr;
  ctPOP* ctPOP1 = nullptr;
  ctPOV* ctPOV1 = nullptr;

  // Starts the panel of the sub-page shown.
  void tpNarrative_PanelChanged(int index);

  void clear(bool forOpen) override;
  // The genres and the Main Character's story points load when the page is shown.
  void activated() override;
  // The help of the sub-page shown.
  QString helpKey() const override;
};

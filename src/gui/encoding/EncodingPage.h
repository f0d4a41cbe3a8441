#pragma once

#include "gui/controls/Page.h"

#include <QString>
#include <QWidget>

class ctCardboard;

// The "Encoding" page: the board of signposts and journeys.
class EncodingPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EncodingPage)
public:
  explicit EncodingPage(QWidget* page);

  ctCardboard* ctCardboard1 = nullptr;

  // The board's help events, passed on as help requests whatever the quiet says.
  void ctCardboard1_PSRHelptext(const QString& text);
  void ctCardboard1_SignpostHelptext(const QString& text);
  void ctCardboard1_DomainHelptext(const QString& text);

  // No project: four empty rows, no throughline chosen, the act cards emptied.
  void clear(bool forOpen) override;
  // The signposts and journeys are gathered; the board is rebuilt unless a throughline
  // is chosen, which then shows what is stored now and takes the focus.
  void activated() override;
};

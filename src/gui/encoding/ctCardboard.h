#pragma once

#include <QWidget>

// The board of signposts and journeys on the Encoding page. Its lists, act tabs and
// editors come with the encoding; until then it is an empty panel with the events the
// window listens to.
class ctCardboard final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCardboard)
public:
  explicit ctCardboard(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctCardboard"));
  }

signals:
  // A plot-sequence item, a signpost or an inner-perspective domain was chosen.
  void PSRHelptext(const QString& text);
  void SignpostHelptext(const QString& text);
  void DomainHelptext(const QString& text);
};

#pragma once

#include <QString>
#include <QWidget>

class ctCardboard;

// The "Encoding" page: the board of signposts and journeys.
class EncodingPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(EncodingPage)
public:
  explicit EncodingPage(QWidget* page);

  ctCardboard* ctCardboard1 = nullptr;

  void ctCardboard1_PSRHelptext(const QString& /*text*/) {}
  void ctCardboard1_SignpostHelptext(const QString& /*text*/) {}
  void ctCardboard1_DomainHelptext(const QString& /*text*/) {}
};

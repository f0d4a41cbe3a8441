#pragma once

#include <QWidget>

// The point-of-view panel of the Narrative page. Its fields come with the point of view;
// until then it is an empty panel that keeps its two flags.
class ctPOV final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctPOV)
public:
  explicit ctPOV(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctPOV"));
  }

  bool isStartup() const { return m_isStartup; }
  void setIsStartup(bool value) { m_isStartup = value; }
  bool Reset() const { return m_reset; }
  void setReset(bool value) { m_reset = value; }

private:
  bool m_isStartup = false;
  bool m_reset = false;
};

#pragma once

#include <QWidget>

// The narrative-device panel of the Narrative page. Its fields and prompts come with the
// narrative panels; until then it is an empty panel that keeps its two flags.
class ctNarrativeDevice final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctNarrativeDevice)
public:
  explicit ctNarrativeDevice(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctNarrativeDevice"));
  }

  bool isStartup() const { return m_isStartup; }
  void setIsStartup(bool value) { m_isStartup = value; }
  bool Reset() const { return m_reset; }
  void setReset(bool value) { m_reset = value; }

private:
  bool m_isStartup = false;
  bool m_reset = false;
};

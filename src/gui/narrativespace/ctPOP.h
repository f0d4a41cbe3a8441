#pragma once

#include <QWidget>

// The narrative-space panel of the Narrative page. Its fields come with the narrative
// space; until then it is an empty panel that keeps its two flags.
class ctPOP final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctPOP)
public:
  explicit ctPOP(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctPOP"));
  }

  bool isStartup() const { return m_isStartup; }
  void setIsStartup(bool value) { m_isStartup = value; }
  bool Reset() const { return m_reset; }
  void setReset(bool value) { m_reset = value; }

private:
  bool m_isStartup = false;
  bool m_reset = false;
};

#pragma once

#include <QWidget>

// The panel of one character archetype. Its traits come with the characters; until then
// it is an empty panel that keeps its index and flags: its first index only ends the
// start state.
class ctCharacter final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCharacter)
public:
  explicit ctCharacter(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctCharacter"));
  }

  int idx() const { return m_idx; }
  void setIdx(int value) {
    m_idx = value;
    if (isStartup) isStartup = false;
  }

  bool ResetAT = false;
  bool isStartup = true;

private:
  int m_idx = -1;
};

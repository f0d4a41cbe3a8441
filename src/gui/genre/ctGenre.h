#pragma once

#include <QWidget>

// The genre panel of the Narrative page. Its pickers, list and notes come with the genres;
// until then it is an empty panel that keeps its start flag.
class ctGenre final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctGenre)
public:
  explicit ctGenre(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ctGenre"));
  }

  bool isStartup() const { return m_isStartup; }
  void setIsStartup(bool value) { m_isStartup = value; }

private:
  bool m_isStartup = false;
};

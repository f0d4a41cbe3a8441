#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

// A column of radio buttons of which at most one is chosen, addressed by its 0-based
// index (-1: none).
class RadioGroup : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(RadioGroup)
public:
  explicit RadioGroup(QWidget* parent = nullptr);

  // Replaces the buttons by new ones with these captions.
  void setItems(const QStringList& captions);
  void addItem(const QString& caption);
  int count() const;
  QRadioButton* button(int index) const;

  int selectedIndex() const;
  // Chooses a button; -1 or an index outside the buttons chooses none.
  void setSelectedIndex(int index);

signals:
  // The chosen button changed, by the user or by code.
  void SelectionChanged(int index);

private:
  QButtonGroup* m_group = nullptr;
};

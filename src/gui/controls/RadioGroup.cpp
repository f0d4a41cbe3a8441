#include "gui/controls/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addStretch();
  connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) emit SelectionChanged(id);
  });
}

void RadioGroup::setItems(const QStringList& captions) {
  // setItems may run inside a handler of one of the old buttons' own signals: they are
  // taken out at once and deleted once control is back in the event loop.
  const QList<QAbstractButton*> old = m_group->buttons();
  for (QAbstractButton* b : old) {
    m_group->removeButton(b);
    layout()->removeWidget(b);
    b->hide();
    b->setObjectName(QString());
    b->deleteLater();
  }
  for (const QString& caption : captions) addItem(caption);
}

void RadioGroup::addItem(const QString& caption) {
  const int index = count();
  auto* radio = new QRadioButton(caption, this);
  radio->setObjectName(QStringLiteral("item%1").arg(index));
  m_group->addButton(radio, index);
  auto* box = static_cast<QVBoxLayout*>(layout());
  box->insertWidget(index, radio);
}

int RadioGroup::count() const { return static_cast<int>(m_group->buttons().size()); }

QRadioButton* RadioGroup::button(int index) const {
  return qobject_cast<QRadioButton*>(m_group->button(index));
}

int RadioGroup::selectedIndex() const { return m_group->checkedId(); }

void RadioGroup::setSelectedIndex(int index) {
  if (QRadioButton* radio = button(index)) {
    radio->setChecked(true);
    return;
  }
  if (QAbstractButton* checked = m_group->checkedButton()) {
    // An exclusive group does not let its last chosen button go.
    m_group->setExclusive(false);
    checked->setChecked(false);
    m_group->setExclusive(true);
    emit SelectionChanged(-1);
  }
}

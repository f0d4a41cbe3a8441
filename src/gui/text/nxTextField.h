#pragma once

#include <QLineEdit>

// A single-line field whose every text change, typed or set by code, goes into the
// open model's array NXArrayName ("StoryData") at element NXArrayIDX. A value longer than
// the field takes is held (TextAreas): the model gets it whole.
class nxTextField final : public QLineEdit {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxTextField)
public:
  explicit nxTextField(QWidget* parent = nullptr);

  // The whole value, also one the field holds.
  QString text() const;
  // Sets the text and stores it, also when it equals the text shown: the model may
  // have been replaced since the field last stored it.
  void setText(const QString& text);

  QString NXArrayName;
  int NXArrayIDX = 0;

signals:
  // After the model has taken the text (or the message has been shown).
  void TextChanged();

private:
  void storeText();
};

#pragma once

#include "core/questions/StoryExamples.h"

#include <QList>
#include <QPushButton>
#include <QVariant>

#include <span>

// The examples button of a questions page: after each check it shows how many example
// stories share the four answers behind it, and a press opens them in the story-example
// popover. Its column is one of a fixed list; the button named "btnExamplesTL" follows
// the throughline chooser's row.
class nxBtnStoryExamples final : public QPushButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxBtnStoryExamples)
public:
  explicit nxBtnStoryExamples(QWidget* parent = nullptr);

  QString dbField() const { return m_lookup.dbField(); }
  // Takes only a listed column (Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS).
  bool setDbField(const QString& column) { return m_lookup.setDbField(column); }
  QString Pattern() const { return m_lookup.Pattern; }
  QVariantList arrResults() const { return m_lookup.arrResults; }

  // The window's check of this button: hides it at the first unset answer; otherwise
  // looks up the examples and shows the button with their count, or hides it when there
  // are none. row is -1 for the dynamics buttons, the chooser's row for the throughline
  // button.
  void CheckPattern(std::span<const QVariant> answers, qint64 row);
  // The lookup of the current pattern (see CheckPattern for row).
  void dbGetExamples(qint64 row);
  // What the popover covers none of besides the button and the window's commands: the
  // page's notes and its AI-prompt button, which the writer goes on with.
  void keepInView(const QList<QWidget*>& widgets) { m_keepInView = widgets; }

signals:
  // An example was adopted into the stored project (or the copy failed): the window
  // loads the project again.
  void NarvexAdopted();

private:
  void nxBtnStoryExamples_Pressed();
  bool followsThroughline() const;

  StoryExamples::Lookup m_lookup;
  QList<QWidget*> m_keepInView;
};

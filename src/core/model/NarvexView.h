#pragma once

#include <QString>

// What the model asks of the main window. The widgets library implements it over the
// main window and installs it at start-up; tests install their own. Without one the
// model reads empty values.
class NarvexView {
public:
  virtual ~NarvexView() = default;

  // The text of the premise area (taPremise) at this moment.
  virtual QString premiseText() const = 0;

  // Installs the view (not owned); nullptr removes it.
  static void install(NarvexView* view);
  static NarvexView* current();
};

/*
 * Grabs a widget into a PNG file on request; with no folder named, even a null widget counts as
 * success.
 */
#include "support/Shots.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString Shots::folder() { return qEnvironmentVariable("NARVEX_SHOTS"); }

bool Shots::take(QWidget* widget, const QString& name) {
  const QString dir = folder();
  if (dir.isEmpty()) return true;
  return widget && widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

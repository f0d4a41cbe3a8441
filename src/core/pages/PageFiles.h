#pragma once

#include <QString>

// The files through which generated pages are shown. They live in one private folder
// per run (readable by the user only) that is removed when the application quits.
namespace PageFiles {
// The folder of this run, made on first use; empty when it cannot be made.
QString folder();
// True while the folder of this run exists (made by folder() and not yet removed).
bool hasFolder();
// Writes the page into a new file of the folder (readable by the user only) and returns
// its path; empty when it cannot be written.
QString write(const QString& page);
// Removes the folder with every page in it (runs when the application quits).
void removeAll();
}  // namespace PageFiles

#pragma once

#include <QString>

#include <functional>

// The files through which generated pages are shown. They live in one private folder
// per run (readable by the user only) that is removed when the application quits. A run
// that ends without quitting (killed, crashed) leaves its folder: the next run that makes
// its own removes the folders of runs that no longer run.
namespace PageFiles {
// The folder of this run, made on first use; empty when it cannot be made.
QString folder();
// True while the folder of this run exists (made by folder() and not yet removed).
bool hasFolder();
// Writes the page into a new file of the folder (readable by the user only) and returns
// its path; empty when it cannot be written.
QString write(const QString& page);
// As write, but the page's bytes are written on another thread, so that a long page costs
// its caller only the making of the file: the file is there when this returns, and holds the
// page once finishWrites() has returned.
QString writeSoon(const QString& page);
// As writeSoon, with the page that page() returns on that other thread, once it is made there
// (finishWrites waits for it).
QString writeSoon(const std::function<QString()>& page);
// Waits for the pages being written by writeSoon.
void finishWrites();
// Removes the file of a page no longer shown: at once, or once its write by writeSoon has
// ended, without waiting for it. A path outside the folder is left alone.
void remove(const QString& path);
// Removes the folder with every page in it, once the pages being written are (runs when the
// application quits).
void removeAll();
// Removes, from the system temp folder, the page folders of this user whose run has
// ended; the folders of runs still running (this one and any other) stay. folder() does
// this when it makes the folder of this run.
void removeLeftovers();
}  // namespace PageFiles

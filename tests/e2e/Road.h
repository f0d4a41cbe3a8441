#pragma once

// What the end-to-end roads share: the real main window over an encrypted copy of the
// shipped database, driven by mouse clicks and key presses as a writer drives it, and
// reading back what the database holds.
#include "support/TestEnv.h"

#include "gui/controls/HtmlView.h"
#include "gui/controls/Popover.h"
#include "gui/controls/SegmentedButton.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/model/Narvex.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace Road {

inline const QByteArray kKey = QByteArrayLiteral("road-key");

// An encrypted copy of the shipped database at path, opened with kKey; nullptr on failure.
// The shipped file itself is only read, through a copy.
inline std::unique_ptr<Db> shippedCopy(const QString& path) {
  const QString copy = path + QStringLiteral(".shipped");
  const QString shipped = AppPaths::resourceFile(EncDecDB::dbNameFor(EncDecDB::Staging));
  if (!QFile::copy(shipped, copy)) {
    qWarning("cannot copy %s", qPrintable(shipped));
    return nullptr;
  }
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  {
    Db source;
    // Opened with the right to create files, which the attached target inherits.
    if (!source.open(copy, EncDecDB::connectionKey())) {
      qWarning("cannot open the shipped copy: %s", qPrintable(source.errorText()));
      return nullptr;
    }
    int userVersion = 0;
    {
      Query version = source.prepare(QStringLiteral("PRAGMA user_version"));
      if (version.next()) userVersion = version.value(0).toInt();
    }
    const bool ok =
        source
            .query(QStringLiteral("ATTACH DATABASE ? AS road KEY ?"),
                   {path, QString::fromLatin1(kKey)})
            .exec() &&
        source.query(QStringLiteral("SELECT sqlcipher_export('road')")).exec() &&
        source.exec(QStringLiteral("PRAGMA road.user_version = %1; DETACH DATABASE road;")
                        .arg(userVersion));
    if (!ok) {
      qWarning("cannot write %s: %s", qPrintable(path), qPrintable(source.errorText()));
      return nullptr;
    }
  }
  QFile::remove(copy);
  auto db = std::make_unique<Db>();
  if (!db->open(path, kKey, true)) return nullptr;
  return db;
}

// True when the file does not begin with the header of a plain database.
inline bool isEncrypted(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.size() > 0 && !f.read(16).startsWith("SQLite format 3");
}

// The application's globals as its opening makes them, over the database at path.
inline bool openApplication(const QString& path) {
  Globals::mf = std::make_unique<MyFunctions>();
  Globals::nx = std::make_shared<Narvex>();
  Globals::db = shippedCopy(path);
  Globals::dbversion = QStringLiteral("035");
  return Globals::db != nullptr;
}

// The first value of the first row of a query on the application's database.
inline QVariant value(const QString& sql, const QVariantList& values = {}) {
  Query q = Globals::db->query(sql, values);
  return q.next() ? q.value(0) : QVariant();
}

inline qint64 count(const QString& sql, const QVariantList& values = {}) {
  return value(sql, values).toLongLong();
}

// A press of the left mouse button on a widget that a writer can reach.
inline bool click(QWidget* w, QPoint at = {}) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
  return true;
}

// A press on the indicator of a radio button or check box.
inline bool clickIndicator(QAbstractButton* b) {
  return click(b, QPoint(6, b ? b->height() / 2 : 0));
}

inline bool clickTab(QTabWidget* tabs, int index) {
  return tabs && click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()) &&
         tabs->currentIndex() == index;
}

inline bool clickSegment(SegmentedButton* b, int index) {
  return b && click(b->segmentButton(index)) && b->selectedIndex() == index;
}

inline bool clickRow(QTreeWidget* list, QTreeWidgetItem* item) {
  if (!list || !item) return false;
  list->scrollToItem(item);
  return click(list->viewport(), list->visualItemRect(item).center());
}

inline bool clickCell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  if (!item) return false;
  table->scrollToItem(item);
  return click(table->viewport(), table->visualItemRect(item).center());
}

// Closes every open popover, as a writer closes a question page after reading it; returns
// how many there were.
inline int closePopovers() {
  int closed = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = qobject_cast<Popover*>(w); p && p->isVisible()) {
      p->close();
      ++closed;
    }
  }
  QApplication::processEvents();
  return closed;
}

// The first row of the list whose column holds the text.
inline QTreeWidgetItem* row(QTreeWidget* list, const QString& text, int column = 0) {
  for (int i = 0; list && i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
  return nullptr;
}

// Chooses a row of a pop-up menu with the arrow keys.
inline bool chooseRow(QComboBox* box, int index) {
  if (!box || !box->isVisible() || !box->isEnabled()) return false;
  box->setFocus();
  for (int guard = 0; box->currentIndex() != index && guard < box->count(); ++guard)
    QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  return box->currentIndex() == index;
}

// Replaces what a text control holds by typing: select all, then the keys of the text.
inline bool type(QWidget* w, const QString& text) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  click(w);
  QTest::keySequence(w, QKeySequence::SelectAll);
  QTest::keyClick(w, Qt::Key_Delete);
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(w, Qt::Key_Return);
    for (const QChar c : lines.at(i)) {
      // Letters beyond ASCII have no key of their own here: they come as the key's text.
      if (c.unicode() < 128)
        QTest::keyClick(w, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  return true;
}

inline QString textOf(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->toPlainText();
  return {};
}

// The text of a PDF file as pdftotext reads it; empty when it cannot.
inline QString pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Saves a picture of the window for a look by eye when NARVEX_SHOTS names a folder. The
// offscreen screen is small; for pictures at the window's full size give it the screen of
// shots-screen.json: QT_QPA_PLATFORM=offscreen:configfile=tests/e2e/shots-screen.json.
inline void shot(QWidget* w, const QString& name) {
  const QString folder = qEnvironmentVariable("NARVEX_SHOTS");
  if (!folder.isEmpty() && w) w->grab().save(folder + QLatin1Char('/') + name);
}

}  // namespace Road

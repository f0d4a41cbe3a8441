#pragma once

// What the end-to-end roads share: the real main window over an encrypted copy of the
// shipped database, driven by mouse clicks and key presses as a writer drives it, and
// reading back what the database holds.
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "gui/controls/SegmentedButton.h"
#include "gui/mainwindow/wStart.h"
#include "gui/popover/Popover.h"
#include "gui/report/HtmlView.h"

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
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace Road {

// The writer's clicks and typing.
using UserInput::chooseRow;
using UserInput::click;
using UserInput::clickCell;
using UserInput::clickIndicator;
using UserInput::clickRow;
using UserInput::clickSegment;
using UserInput::clickTab;
using UserInput::row;
using UserInput::textOf;
using UserInput::type;

inline const QByteArray kKey = QByteArrayLiteral("road-key");

// An encrypted copy of the shipped database at path, opened with kKey; nullptr on failure.
// The shipped file itself is only read, through a copy.
inline std::unique_ptr<Db> shippedCopy(const QString& path) {
  const QString copy = path + QStringLiteral(".shipped");
  const QString shipped = TestEnv::shippedDbFile();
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
  Globals::dbversion = TestEnv::programDbVersionText();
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

}  // namespace Road

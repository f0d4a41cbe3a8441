#pragma once

#include "core/app/OpResult.h"
#include "core/app/SchemaVersion.h"
#include "core/app/Staging.h"

#include <QByteArray>
#include <QString>

// The life cycle of the local story database file: locate, install, open with its key,
// check the schema version, upgrade an older file. The shared operations need no
// instance; the hidden maintenance button (a widget) uses them too.
class EncDecDB final {
public:
  // 1: shipped build, encrypted "Narvex_ENC.db"; 0: testing build, plain "Narvex_DEC.db".
  static constexpr int Staging = BuildStaging::Value;
  // The schema version the program's SQL expects (NARVEX_SCHEMA_VERSION of the build).
  static constexpr qint64 ProgramUserVersion = SchemaVersion::UserVersion;

  // Makes Globals::db and installs, opens, checks and prepares the local database.
  static void dbConnect();
  // Starts keying the existing local file and its first read (the key's derivation, the
  // costly part of the opening) on a worker thread, so that the caller may build windows
  // meanwhile; the next dbConnect takes the connection when it is for the same file and
  // key, and opens anew otherwise. Does nothing without a file or a key.
  static void startOpening();

  // The file name of the local database (set by the opening; empty before it).
  static QString dbName();
  // The file name that goes with a Staging value.
  static QString dbNameFor(int staging);
  // The schema version of the open file, normalised to three digits by dbUpdate.
  static qint64 CurrentUserVersion();
  // True when the last opening asked the application to quit (a fatal road).
  static bool quitRequested();

  // What the last opening left behind for the whole process: the file name, the schema
  // version and the quit request. Tests take it and put it back.
  struct OpeningState {
    QString dbName;
    qint64 currentUserVersion = 0;
    bool quitRequested = false;
  };
  static OpeningState openingState();
  static void restoreOpeningState(const OpeningState& state);

  // Installs the shipped file into the product folder; when it was not copied, the result
  // tells why.
  static OpResult dbCopy();
  // Reads the open file's schema version into CurrentUserVersion and Globals::dbversion.
  // True when the file is older than the program's schema.
  static bool dbUpdate();

  // The key cipher. The stored digit text gives the database key with the cipher key
  // of the settings. The key itself is never logged, shown or written to a file.
  static QString DecryptF(const QString& digits);
  static QString EncryptF(const QString& text);
  // value's decimal text, left-filled with "0" up to width characters.
  static QString AddNull(qint64 value, qint64 width);
  static QString GetEncryptionKey();
  // The key bytes to set on a connection: empty with Staging 0.
  static QByteArray connectionKey();

  // Normalises a version by the length of its decimal text (1 digit x100, 2 digits x10,
  // 3 digits kept). False when the text has another length.
  static bool normaliseVersion(qint64 version, qint64* normalised);

private:
  struct Attempts;
  static void openOnce(Attempts& attempts);
  // Installs the shipped file on a road that found no usable file and starts the opening
  // again; a failed copy, or the road taken a second time, ends in the road's failure.
  static void installRoad(Attempts& attempts, bool& taken, const char* restartLine,
                          const char* failLine, const QString& failMessage);
};

#pragma once

#include <QString>
#include <QVariant>

#include <span>

// The deployment settings: values fixed for a build that are secrets or data of the
// deployment. They are read from the shipped, read-only "narvex.ini" in the resource
// folder; each key can be overridden by the environment variable NARVEX_<KEY>, where
// <KEY> is the ini name upper-cased with "/" turned into "_" (tests use this).
// Values marked secret are never logged or shown.
class AppConfig final {
public:
  enum class Key {
    SupportAddress,
    DbKeyDigits,
    DbCipherKey,
    StatHost,
    StatPort,
    StatDatabase,
    StatUser,
    StatPassword,
    StatSalt,
    StatConnectTimeout,
    StatTls,
    StatCaFile,
    StatStopWait,
    UpdateServer,
    UpdateVersionPath,
    UpdatePagePath,
    UpdateCaFile,
    UpdateTimeout,
    AssistantPage,
    // Base address of the example stories' detail pages; each example's detail path
    // (NXAnalyses.URLDetails, beginning with "/") is appended to it.
    ExamplesBaseAddress,
    ConnectTestHost,
  };

  struct Entry {
    Key key;
    const char* iniName;
    const char* defaultValue;
    bool secret;
  };

  static std::span<const Entry> entries();
  static const Entry& entry(Key key);
  // "NARVEX_" + the ini name upper-cased, "/" replaced by "_".
  static QString environmentName(Key key);

  static QString value(Key key);
  static int intValue(Key key);

  // Re-reads the ini file (tests that change NARVEX_RESOURCES call it).
  static void reload();
};

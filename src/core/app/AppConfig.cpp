/*
 * Resolves each deployment setting to one string and caches the results for the whole process. The
 * first read fills the cache by walking the table of entries: the built-in default gives way to
 * the ini file's value, and that to an environment variable. Later reads come from the cache
 * alone, so a change to the file or the environment shows only after a reload. One mutex guards
 * both loading and reading, so callers may be on different threads.
 */
#include "core/app/AppConfig.h"

#include "core/app/AppPaths.h"

#include <QFile>
#include <QHash>

#include <array>
#include <mutex>

namespace {
using K = AppConfig::Key;

// key, ini name, default, secret
constexpr std::array kEntries{
    AppConfig::Entry{K::SupportAddress, "General/SupportAddress", "support@narvex.invalid", false},
    AppConfig::Entry{K::DbKeyDigits, "Database/KeyDigits", "", true},
    AppConfig::Entry{K::DbCipherKey, "Database/CipherKey", "", true},
    AppConfig::Entry{K::StatHost, "Statistics/Host", "127.0.0.1", false},
    AppConfig::Entry{K::StatPort, "Statistics/Port", "3306", false},
    AppConfig::Entry{K::StatDatabase, "Statistics/Database", "statistik", false},
    AppConfig::Entry{K::StatUser, "Statistics/User", "adminstat", false},
    AppConfig::Entry{K::StatPassword, "Statistics/Password", "", true},
    AppConfig::Entry{K::StatSalt, "Statistics/Salt", "", true},
    AppConfig::Entry{K::StatConnectTimeout, "Statistics/TimeoutSeconds", "3", false},
    AppConfig::Entry{K::StatTls, "Statistics/Tls", "1", false},
    AppConfig::Entry{K::StatCaFile, "Statistics/CaFile", "", false},
    AppConfig::Entry{K::StatStopWait, "Statistics/StopWaitSeconds", "3", false},
    AppConfig::Entry{K::UpdateServer, "Update/Server", "https://127.0.0.1", false},
    AppConfig::Entry{K::UpdateVersionPath, "Update/VersionPath", "/narvex/nxVersion.js", false},
    AppConfig::Entry{K::UpdatePagePath, "Update/PagePath", "/narvex/index.php", false},
    AppConfig::Entry{K::UpdateCaFile, "Update/CaFile", "", false},
    AppConfig::Entry{K::UpdateTimeout, "Update/TimeoutSeconds", "5", false},
    AppConfig::Entry{K::AssistantPage, "Assistant/Page", "https://chatgpt.com/", false},
    AppConfig::Entry{K::ExamplesBaseAddress, "Examples/BaseAddress", "https://127.0.0.1", false},
    AppConfig::Entry{K::ConnectTestHost, "Network/TestHost", "http://127.0.0.1", false},
};

std::mutex g_mutex;
bool g_loaded = false;
// Keyed by the enum's integer value; filled and read only with g_mutex held.
QHash<int, QString> g_values;

// Reads "Section/Key" -> value from the ini file. A value is everything after the first
// "=" of its line, blanks at both ends dropped, taken as it is: no lists, quotes, escapes
// or comments inside it (a password or salt may hold any character). Lines whose first
// character that is not blank is ";" or "#" are comments.
QHash<QString, QString> readIni(const QString& path) {
  QHash<QString, QString> values;
  QFile file(path);
  // A file that can't be opened counts as an empty one, which leaves defaults and environment
  // variables in force.
  if (!file.open(QIODevice::ReadOnly)) return values;
  QString section;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  for (const QString& raw : lines) {
    // Trimming also drops the "\r" of files with Windows line ends.
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      section = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines without "=" and lines with nothing before it.
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    // Lower-cased names make the lookup ignore case, and a repeated key keeps its last value.
    // Under [Statistics], "Host = db=1" is stored as "statistics/host" with the value "db=1".
    values.insert((section.isEmpty() ? key : section + QLatin1Char('/') + key).toLower(),
                  line.mid(eq + 1).trimmed());
  }
  return values;
}

// The caller must hold g_mutex. It isn't recursive, so calling value() from here would deadlock.
void loadLocked() {
  g_values.clear();
  const QHash<QString, QString> ini = readIni(AppPaths::resourceFile(QStringLiteral("narvex.ini")));
  for (const auto& e : kEntries) {
    QString v = QString::fromLatin1(e.defaultValue);
    const auto it = ini.constFind(QString::fromLatin1(e.iniName).toLower());
    if (it != ini.constEnd()) v = *it;
    const QByteArray envName = AppConfig::environmentName(e.key).toLatin1();
    // Tests for presence, not content: a variable set to nothing still overrides the file with an
    // empty value.
    if (qEnvironmentVariableIsSet(envName.constData()))
      v = qEnvironmentVariable(envName.constData());
    g_values.insert(static_cast<int>(e.key), v);
  }
  g_loaded = true;
}
}  // namespace

std::span<const AppConfig::Entry> AppConfig::entries() { return kEntries; }

const AppConfig::Entry& AppConfig::entry(Key key) {
  for (const auto& e : kEntries) {
    if (e.key == key) return e;
  }
  // Reached only if a Key has no row in kEntries, which is undefined behaviour, so a new Key needs
  // its row too.
  Q_UNREACHABLE();
}

// Built from the ini name, not the enumerator: StatConnectTimeout gives
// NARVEX_STATISTICS_TIMEOUTSECONDS.
QString AppConfig::environmentName(Key key) {
  QString name = QString::fromLatin1(entry(key).iniName).toUpper();
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral("NARVEX_") + name;
}

QString AppConfig::value(Key key) {
  std::lock_guard lock(g_mutex);
  if (!g_loaded) loadLocked();
  return g_values.value(static_cast<int>(key));
}

// Text that isn't a whole number, such as "" or "3s", yields 0, the same as a real "0".
int AppConfig::intValue(Key key) { return value(key).toInt(); }

void AppConfig::reload() {
  std::lock_guard lock(g_mutex);
  loadLocked();
}

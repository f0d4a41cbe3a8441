// Import benchmark: builds a project whose export file is about 30 MB, then imports that
// file into the same keyed database and prints the import's time and its peak memory
// (the highest resident size during the import above the size before it). Then imports it
// once more with a busy display installed, as the window's command has one, and prints the
// longest time the display was not stepped (goal: at most 250 ms): the window paints at each
// step, and nowhere else while the import runs.
#include "BenchFigures.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/ExportContent.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>

namespace {
// Answers every message dialog with its action button and shows nothing.
class SilentMessages final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override {
    last = dialog.Message + QLatin1Char(' ') + dialog.Explanation;
    return Answer::Action;
  }
  QString last;
};

// A display that keeps the longest time between its steps, from its making until longestMs()
// is asked; a message shown counts as a step (its dialog runs the event loop).
class StepGaps final : public Busy::Display, public MessageService {
public:
  StepGaps() { m_since.start(); }
  void step(const QString& /*what*/) override { pass(); }
  void stepAside() override { pass(); }
  Answer show(const MessageDialog& dialog) override {
    pass();
    last = dialog.Message + QLatin1Char(' ') + dialog.Explanation;
    return Answer::Action;
  }
  double longestMs() const { return double(std::max(m_longest, m_since.nsecsElapsed())) / 1e6; }
  QString last;

private:
  void pass() {
    m_longest = std::max(m_longest, m_since.nsecsElapsed());
    m_since.restart();
  }
  QElapsedTimer m_since;
  qint64 m_longest = 0;
};

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
qint64 statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(prefix))
      return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

// Lets the peak resident size start again from the current one.
bool resetPeak() {
  malloc_trim(0);
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A story text of about n bytes: prose with quotes, line ends and letters beyond ASCII.
QString storyText(int n, int seed) {
  const QString piece = QStringLiteral(
                            "She said \"no\" and left; it's %1 o'clock, "
                            "Straße, café, naïve \u2014 then\nthe rain. ")
                            .arg(seed);
  QString text;
  text.reserve(n + piece.size());
  while (text.toUtf8().size() < n) text += piece.repeated(64);
  return text.left(n);
}

bool fill(Db& db, qint64& project) {
  if (!db.query(QStringLiteral("INSERT INTO Narvex (SDTitle, SDIdea, Premise, Q1Note) "
                               "VALUES (?, ?, ?, ?)"),
                {QStringLiteral("Bench"), storyText(1 << 20, 1), storyText(1 << 20, 2),
                 storyText(1 << 20, 3)})
           .exec())
    return false;
  project = db.lastInsertId();
  for (int t = 1; t <= 4; ++t) {
    if (!db.query(QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, "
                                 "sp1Notes, jo1Notes) VALUES (?, ?, ?, ?)"),
                  {project, t, storyText(512 * 1024, t), storyText(512 * 1024, t + 10)})
             .exec())
      return false;
  }
  db.exec(QStringLiteral("BEGIN"));
  for (int c = 0; c < 300; ++c) {
    if (!db.query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                 "NotesPurpose, CharacterSex, Narvex_id) VALUES (?, ?, ?, ?, ?)"),
                  {QStringLiteral("Character %1").arg(c), storyText(34 * 1024, c),
                   storyText(34 * 1024, c + 1), c % 2, project})
             .exec())
      return false;
  }
  return db.exec(QStringLiteral("COMMIT"));
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  SilentMessages messages;
  Dialogs::install(&messages);

  QTemporaryDir dir;
  Globals::db = std::make_unique<Db>();
  QFile schema(QStringLiteral(NARVEX_SOURCE_DIR "/resources/db/schema.sql"));
  qint64 project = 0;
  if (!schema.open(QIODevice::ReadOnly) ||
      !Globals::db->open(dir.filePath(QStringLiteral("bench.db")), "bench-key") ||
      !Globals::db->exec(QString::fromUtf8(schema.readAll())) || !fill(*Globals::db, project)) {
    out << "import: cannot build the project: " << Globals::db->errorText() << Qt::endl;
    return 1;
  }
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->id = project;
  const QString file = dir.filePath(QStringLiteral("export.json"));
  qint64 fileBytes = 0;
  {
    const QByteArray json = Globals::nx->CreateExport().toJson();
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size()) return 1;
    fileBytes = json.size();
  }

  const bool peakKnown = resetPeak();
  const qint64 before = statusKb("VmRSS");
  QElapsedTimer timer;
  timer.start();
  const ImportResult result = NarvexImport::importFile(file);
  const qint64 ms = timer.elapsed();
  const qint64 peak = statusKb("VmHWM") - before;
  Dialogs::install(nullptr);
  if (result.status != ImportResult::Status::Imported) {
    out << "import: failed (" << fileBytes << " bytes): " << messages.last << Qt::endl;
    return 1;
  }
  const double mb = fileBytes / (1024.0 * 1024.0);
  out << "import file size: " << QString::number(mb, 'f', 1) << " MB\n";
  out << "import time: " << ms << " ms\n";
  BenchFigures::figure(out, QStringLiteral("import of a %1 MB export").arg(qRound(mb)), double(ms));
  if (peakKnown) {
    out << "import peak memory: " << QString::number(peak / 1024.0, 'f', 1) << " MB\n";
    out << "import peak memory / file size: " << QString::number(peak / 1024.0 / mb, 'f', 1) << " x"
        << Qt::endl;
  } else {
    out << "import peak memory: unknown (no /proc/self/clear_refs)" << Qt::endl;
  }
  // The same file with a busy display, which the import keeps stepping.
  ImportResult shown;
  double stall = 0;
  const qint64 shownMs = [&] {
    StepGaps display;
    Dialogs::install(&display);
    Busy::install(&display);
    QElapsedTimer t;
    t.start();
    shown = NarvexImport::importFile(file);
    const qint64 elapsed = t.elapsed();
    stall = display.longestMs();
    Busy::install(nullptr);
    Dialogs::install(nullptr);
    if (shown.status != ImportResult::Status::Imported)
      out << "import with a busy display: failed: " << display.last << Qt::endl;
    return elapsed;
  }();
  if (shown.status == ImportResult::Status::Imported) {
    out << "import time with a busy display: " << shownMs << " ms\n";
    out << "import longest stall: " << QString::number(stall, 'f', 1) << " ms\n";
    BenchFigures::figure(
        out, QStringLiteral("import of a %1 MB export, longest stall").arg(qRound(mb)), stall);
  }
  Globals::nx.reset();
  Globals::db.reset();
  return shown.status == ImportResult::Status::Imported ? 0 : 1;
}

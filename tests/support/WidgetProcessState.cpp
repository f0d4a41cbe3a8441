// The process-wide state of the widget library that ProcessState puts back: linked into
// every widget test and end-to-end road as an object file, so that it registers itself
// before main() runs.
#include "support/ModalHelper.h"
#include "support/ProcessState.h"

#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboardDetails.h"

namespace {
const bool g_registered = [] {
  // The act cards' shared signposts.
  ProcessState::addSaver([] {
    const std::array<qint64, 4> pattern = ctCardboardDetails::sharedPattern();
    return std::function<void()>([pattern] { ctCardboardDetails::setShared(pattern); });
  });
  // The pending saves: what the test left unwritten goes, and with it the notice.
  ProcessState::addSaver([] { return std::function<void()>([] { PendingSave::discardAll(); }); });
  // The watchers for a modal box that has not shown: none acts on a later test's box.
  ProcessState::addSaver([] { return std::function<void()>([] { ModalHelper::cancelAll(); }); });
  return true;
}();
}  // namespace

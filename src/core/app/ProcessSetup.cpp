#include "core/app/ProcessSetup.h"

#include <csignal>

void ProcessSetup::prepare() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

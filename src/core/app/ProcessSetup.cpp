/*
 * Adjusts signal handling and glibc's allocator, each only where the platform offers it.
 */
#include "core/app/ProcessSetup.h"

#include <csignal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ProcessSetup::prepare() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

#pragma once

// What the process sets for itself as its very first step, before any other code of the
// program runs (main calls it first).
namespace ProcessSetup {
// A write beyond the process's largest file size (ulimit -f) then fails with its reason
// (EFBIG), which the writing code reports while the earlier file stays, instead of the
// signal the system sends for it ending the program with every unsaved change.
void prepare();
}  // namespace ProcessSetup

#pragma once

// What the process sets for itself as its very first step, before any other code of the
// program runs (main calls it first).
namespace ProcessSetup {
// A write beyond the process's largest file size (ulimit -f) then fails with its reason
// (EFBIG), which the writing code reports while the earlier file stays, instead of the
// signal the system sends for it ending the program with every unsaved change.
// Blocks of memory up to 32 MB come from the memory the process holds, and what it frees stays
// with it up to 128 MB: a long note (megabytes) is copied several times when it is written,
// and fresh memory from the system for each copy, which the system maps and clears anew at
// every write, made the write at a pause in typing two to four times as slow on a busy machine.
void prepare();
}  // namespace ProcessSetup

#pragma once

// Lets the calling thread yield the processor to the others (the GUI thread above all):
// for worker threads that mostly wait on the network. Does nothing where the system
// offers no per-thread priority.
void lowerCurrentThreadPriority();

// Test helper: counts heap allocations made through operator new while counting is on. The
// replacement operators live in AllocationCounter.cpp and serve this whole test program.
#pragma once

namespace AllocationCounter {

void Start();
// Stops counting and returns the allocations made since Start.
long Stop();

}  // namespace AllocationCounter

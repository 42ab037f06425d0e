#pragma once

#include <cstddef>

// The sanitizers' allocator reserves memory of its own and does not return
// when a limit leaves it none.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif

// Limits the address space of the calling process to what it holds now and
// as much again as given, as ulimit -v would.
void allowOnly(std::size_t moreBytes);

// Whether such a limit holds here: qemu's user mode keeps it to itself. An
// allocation that hangs rather than fails shows that it does not either.
bool memoryLimitHolds();

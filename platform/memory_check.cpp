#include "platform/memory_check.h"

#include "platform/allegro.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <sys/mman.h>

bool hasMemoryForXlib() {
    // Address space taken and given back at once, never touched: a limit on
    // it, as ulimit -v sets, refuses it as it would refuse the heap to grow.
    constexpr std::size_t ROOM = 1 << 20;
    void* room = mmap(nullptr, ROOM, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, ROOM);
    return true;
}
#else
bool hasMemoryForXlib() {
    return true;
}
#endif

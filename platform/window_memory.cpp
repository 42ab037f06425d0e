#include "platform/window_memory.h"

#include "platform/allegro.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

void removeWindowMemoryWithGame() {
    // The system names each shared segment a process has attached /SYSV
    // and its key, with the segment's id for the inode. Only the game's own
    // go: the X server attached them as the window opened, and Linux lets
    // those attached keep them.
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) {
        return;
    }
    char chunk[512];
    bool lineStart = true;
    while (std::fgets(chunk, sizeof chunk, maps)) {
        const bool wasStart = lineStart;
        lineStart = std::strchr(chunk, '\n') != nullptr;
        unsigned long inode = 0;
        char path[6] = "";
        if (!wasStart || std::sscanf(chunk, "%*s %*s %*s %*s %lu %5s", &inode, path) != 2 ||
            std::strcmp(path, "/SYSV") != 0) {
            continue;
        }
        const int id = static_cast<int>(inode);
        shmid_ds segment;
        if (shmctl(id, IPC_STAT, &segment) == 0 && segment.shm_cpid == getpid()) {
            shmctl(id, IPC_RMID, nullptr);
        }
    }
    std::fclose(maps);
}
#else
void removeWindowMemoryWithGame() {}
#endif

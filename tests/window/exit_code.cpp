// A Windows program, run under Wine beside the game: holds the game's process
// open from its start to its end and prints the exit code that Windows gives
// it. The status of the game's own Unix process cannot tell it: Wine's server
// kills a process with SIGKILL when it has not gone half a second after its
// end, as on a busy machine it may not have, and leaves 137 whatever the game
// returned.
//
// Usage: exit_code.exe NAME SECONDS
//   looks for the one process of the program file NAME (as "zwockel.exe") in
//   this Wine prefix for up to SECONDS, prints "watching" once it holds it
//   and "exit code N" once it has ended. Ends with status 1, printing nothing,
//   when no such process showed.

#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The id of a running process of the program file, or 0.
DWORD processOf(const char* name) {
    DWORD id = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more && id == 0;
         more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, name) == 0) {
            id = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return id;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: exit_code.exe NAME SECONDS\n");
        return 2;
    }
    const ULONGLONG deadline = GetTickCount64() + std::strtoull(argv[2], nullptr, 10) * 1000;
    HANDLE process = nullptr;
    while (!process && GetTickCount64() < deadline) {
        if (DWORD id = processOf(argv[1])) {
            process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        }
        if (!process) {
            Sleep(50);
        }
    }
    if (!process) {
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    DWORD code = 0;
    WaitForSingleObject(process, INFINITE);
    GetExitCodeProcess(process, &code);
    // Before this program's own end, which Wine may cut short as it does the
    // game's.
    std::printf("exit code %lu\n", code);
    std::fflush(stdout);
    return 0;
}

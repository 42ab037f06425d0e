// Starts a windowed program on the X display in DISPLAY and prints what it
// costs: the time from its start to its first frame (the window's pixel
// (5, 5) showing the background colour that the game and bench/floor.cpp
// both clear to), its peak memory, and its CPU while it waits for a click,
// over 10 seconds from one second after that frame. Then it ends the program.
//
// Usage: window_measure FOLDER PROGRAM    (the program runs in FOLDER)
// Prints: startup_ms=... peak_kb=... cpu_pct=...

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "window_measure: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

// Windows come and go while we look: their errors are no news.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Whether a mapped top-level window shows the background at its (5, 5).
bool firstFrameShown(Display* display) {
    const Window root = DefaultRootWindow(display);
    Window unused, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &unused, &unused, &children, &count)) {
        return false;
    }
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes window;
        if (!XGetWindowAttributes(display, children[i], &window) ||
            window.map_state != IsViewable || window.width < 6 || window.height < 6) {
            continue;
        }
        XImage* pixel =
            XGetImage(display, root, window.x + 5, window.y + 5, 1, 1, AllPlanes, ZPixmap);
        if (pixel) {
            shown = XGetPixel(pixel, 0, 0) == 0xf0e68c; // 240, 230, 140 on a 24-bit screen
            XDestroyImage(pixel);
        }
    }
    XFree(children);
    return shown;
}

// Nanoseconds that the process's threads have run, as the scheduler counts
// them: finer than the clock ticks of /proc/PID/stat.
long long cpuNs(pid_t pid) {
    long long sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        if (in >> ns) {
            sum += ns;
        }
    }
    return sum;
}

long peakKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fail("usage: window_measure FOLDER PROGRAM");
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fail("no X display");
    }
    XSetErrorHandler(ignoreErrors);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(argv[1]) != 0) {
            _exit(127);
        }
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    while (!firstFrameShown(display)) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            fail(std::string(argv[2]) + " ended before its first frame");
        }
        if (Clock::now() - start > std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
            fail(std::string(argv[2]) + " showed no frame in 30 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double startupMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long long cpuBefore = cpuNs(pid);
    const Clock::time_point idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long long cpu = cpuNs(pid) - cpuBefore;
    const double idleNs =
        std::chrono::duration<double, std::nano>(Clock::now() - idleStart).count();
    const long peak = peakKb(pid);

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("startup_ms=%.1f peak_kb=%ld cpu_pct=%.2f\n", startupMs, peak,
                100.0 * cpu / idleNs);
    return 0;
}

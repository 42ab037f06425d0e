// Starts a windowed program on the X display in DISPLAY and prints what it
// costs: the time from its start to its first whole frame (each of the
// marks given, pixels of the window that only that frame shows, at once),
// and unless IDLE_SECONDS is 0 its peak memory and its CPU while it waits
// for a click, over IDLE_SECONDS from one second after that frame. Then it
// ends the program.
//
// Usage: window_measure IDLE_SECONDS FOLDER PROGRAM X,Y=RRGGBB...
//        (the program runs in FOLDER)
// Prints: startup_ms=... [peak_kb=... cpu_pct=...]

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
#include <vector>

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

// A pixel of the window and its colour on a 24-bit screen.
struct Mark {
    int x, y;
    unsigned long colour;
};

Mark markOf(const char* text) {
    Mark mark{};
    if (std::sscanf(text, "%d,%d=%lx", &mark.x, &mark.y, &mark.colour) != 3) {
        fail(std::string("not a mark X,Y=RRGGBB: ") + text);
    }
    return mark;
}

bool shows(Display* display, const XWindowAttributes& window, const Mark& mark) {
    if (mark.x >= window.width || mark.y >= window.height) {
        return false;
    }
    XImage* pixel = XGetImage(display, DefaultRootWindow(display), window.x + mark.x,
                              window.y + mark.y, 1, 1, AllPlanes, ZPixmap);
    if (!pixel) {
        return false;
    }
    const bool same = XGetPixel(pixel, 0, 0) == mark.colour;
    XDestroyImage(pixel);
    return same;
}

// Whether a mapped top-level window shows every mark.
bool wholeFrameShown(Display* display, const std::vector<Mark>& marks) {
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
            window.map_state != IsViewable) {
            continue;
        }
        shown = true;
        for (const Mark& mark : marks) {
            shown = shown && shows(display, window, mark);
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
    if (argc < 5) {
        fail("usage: window_measure IDLE_SECONDS FOLDER PROGRAM X,Y=RRGGBB...");
    }
    const int idleSeconds = std::atoi(argv[1]);
    const char* folder = argv[2];
    const char* program = argv[3];
    std::vector<Mark> marks;
    for (int i = 4; i < argc; ++i) {
        marks.push_back(markOf(argv[i]));
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fail("no X display");
    }
    XSetErrorHandler(ignoreErrors);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder) != 0) {
            _exit(127);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    while (!wholeFrameShown(display, marks)) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            fail(std::string(program) + " ended before its first frame");
        }
        if (Clock::now() - start > std::chrono::seconds(30)) {
            kill(pid, SIGKILL);
            fail(std::string(program) + " showed no frame in 30 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double startupMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::printf("startup_ms=%.1f", startupMs);
    if (idleSeconds > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long cpuBefore = cpuNs(pid);
        const Clock::time_point idleStart = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        const long long cpu = cpuNs(pid) - cpuBefore;
        const double idleNs =
            std::chrono::duration<double, std::nano>(Clock::now() - idleStart).count();
        std::printf(" peak_kb=%ld cpu_pct=%.2f", peakKb(pid), 100.0 * cpu / idleNs);
    }
    std::printf("\n");

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return 0;
}

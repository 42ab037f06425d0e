// Reads what a window shows straight from the X server, for tests that wait
// for a frame: far cheaper than a screenshot tool, so waits may poll often.
//
// Usage: frame_probe hash WINDOW         prints the hash of the window's
//                                        pixels (testkit/frame_hash.h), or "-" while
//                                        the window cannot be read
//        frame_probe pixel WINDOW X Y    prints pixel (X, Y) as "r,g,b", or "-"
//        frame_probe save WINDOW FILE    writes the window as a TGA picture
//        frame_probe wait WINDOW PID SECONDS HASH
//            waits until the window shows the frame of that hash; ends with
//            status 1 if it did not within SECONDS, 3 if the process PID
//            ended first
//        frame_probe change WINDOW SECONDS HASH
//            waits until the window shows a frame other than that of the
//            hash; status 1 if it did not within SECONDS
//        frame_probe step WINDOW PID SECONDS HASH...
//            steps the stopped process PID until the window shows a frame of
//            one of the hashes, and leaves it stopped there; prints that
//            hash's place in the list (from 1). Ends with status 1, leaving
//            the process running, when none showed within SECONDS, and with
//            status 3 if the process ended.
// Ends with status 2, saying why, when there is no display or a wrong call.
// Between two looks it pauses briefly: the game needs the machine too.

#include "testkit/frame_hash.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "frame_probe: %s\n", why.c_str());
    std::exit(2);
}

// A window that is not mapped yet, or gone, is simply not readable now.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask >> shift > 0xff) {
        ++shift;
    }
    return shift;
}

// The window's pixels as r, g, b bytes, row by row; empty when it cannot be
// read.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Frame grab(Display* display, Window window) {
    Frame frame;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
        return frame;
    }
    XImage* image =
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        return frame;
    }
    frame.width = image->width;
    frame.height = image->height;
    frame.rgb.resize(3 * frame.width * frame.height);
    const int redShift = shiftOf(image->red_mask);
    const int greenShift = shiftOf(image->green_mask);
    const int blueShift = shiftOf(image->blue_mask);
    // Xvfb's 24-bit screens hold each pixel in 32 bits of this machine's
    // byte order; XGetPixel, for any other layout, is slower.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    unsigned char* out = frame.rgb.data();
    for (int y = 0; y < frame.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < frame.width; ++x) {
            const unsigned long pixel = plain ? row[x] : XGetPixel(image, x, y);
            *out++ = (pixel & image->red_mask) >> redShift;
            *out++ = (pixel & image->green_mask) >> greenShift;
            *out++ = (pixel & image->blue_mask) >> blueShift;
        }
    }
    XDestroyImage(image);
    return frame;
}

std::string hashOf(const Frame& frame) {
    if (frame.rgb.empty()) {
        return "-";
    }
    FrameHash hash;
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
        hash.add(frame.rgb[i], frame.rgb[i + 1], frame.rgb[i + 2]);
    }
    return hash.text();
}

void save(const Frame& frame, const char* path) {
    if (frame.rgb.empty()) {
        fail("the window cannot be read");
    }
    unsigned char header[18] = {};
    header[2] = 2; // uncompressed true colour
    header[12] = frame.width & 0xff;
    header[13] = frame.width >> 8;
    header[14] = frame.height & 0xff;
    header[15] = frame.height >> 8;
    header[16] = 24;   // bits a pixel
    header[17] = 0x20; // the first row on top
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header), sizeof header);
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
        const char bgr[3] = {static_cast<char>(frame.rgb[i + 2]),
                             static_cast<char>(frame.rgb[i + 1]), static_cast<char>(frame.rgb[i])};
        file.write(bgr, 3);
    }
    if (!file) {
        fail(std::string("cannot write ") + path);
    }
}

// The state letter of a thread's stat line in /proc ('T' when stopped, 'Z'
// when ended), or 0 when it is gone.
char stateOf(const std::string& statPath) {
    std::ifstream stat(statPath);
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? 0 : line[end + 2];
}

bool ended(pid_t pid) {
    const char state = stateOf("/proc/" + std::to_string(pid) + "/stat");
    return state == 0 || state == 'Z' || state == 'X';
}

// True once every thread of the process has stopped, so that what the window
// shows stays.
bool stopped(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) {
        return true;
    }
    bool all = true;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        // A thread that ended meanwhile has no state to tell.
        const char state = stateOf(tasks + "/" + entry->d_name + "/stat");
        if (state != 0 && state != 'T' && state != 'Z' && state != 'X') {
            all = false;
        }
    }
    closedir(folder);
    return all;
}

using Clock = std::chrono::steady_clock;

Clock::time_point after(const char* seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(std::atof(seconds)));
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int waitFor(Display* display, Window window, pid_t pid, Clock::time_point deadline,
            const std::string& wanted) {
    while (Clock::now() < deadline) {
        if (hashOf(grab(display, window)) == wanted) {
            return 0;
        }
        if (kill(pid, 0) != 0) {
            return 3;
        }
        pause(10);
    }
    return 1;
}

int waitForChange(Display* display, Window window, Clock::time_point deadline,
                  const std::string& before) {
    while (Clock::now() < deadline) {
        const std::string hash = hashOf(grab(display, window));
        if (hash != before && hash != "-") {
            return 0;
        }
        pause(10);
    }
    return 1;
}

// The process runs for a few milliseconds at a time and the window is read
// only while it stands still: however long a look takes on a busy machine,
// no frame can pass unseen while the probe looks. A frame lasts 50 ms, so a
// slice holds the end of one frame at most, unless the machine keeps the probe
// from stopping the process again for that long.
int stepTo(Display* display, Window window, pid_t pid, Clock::time_point deadline,
           const std::vector<std::string>& wanted) {
    auto place = [&wanted](const std::string& hash) {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i] == hash) {
                return static_cast<int>(i + 1);
            }
        }
        return 0;
    };
    while (Clock::now() < deadline) {
        kill(pid, SIGSTOP);
        while (!stopped(pid) && !ended(pid)) {
            pause(1);
        }
        if (ended(pid)) {
            return 3;
        }
        // What the process sent before it stopped is shown first.
        XSync(display, False);
        if (const int found = place(hashOf(grab(display, window)))) {
            std::printf("%d\n", found);
            return 0;
        }
        kill(pid, SIGCONT);
        pause(5);
    }
    kill(pid, SIGCONT);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 2 ? argv[1] : "";
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fail("no X display");
    }
    XSetErrorHandler(ignoreError);
    const Window window = argc > 2 ? std::strtoul(argv[2], nullptr, 0) : 0;
    if (command == "hash" && argc == 3) {
        std::printf("%s\n", hashOf(grab(display, window)).c_str());
        return 0;
    }
    if (command == "pixel" && argc == 5) {
        const Frame frame = grab(display, window);
        const int x = std::atoi(argv[3]);
        const int y = std::atoi(argv[4]);
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
            std::printf("-\n");
            return 0;
        }
        const unsigned char* p = &frame.rgb[3 * (y * frame.width + x)];
        std::printf("%d,%d,%d\n", p[0], p[1], p[2]);
        return 0;
    }
    if (command == "save" && argc == 4) {
        save(grab(display, window), argv[3]);
        return 0;
    }
    if (command == "wait" && argc == 6) {
        return waitFor(display, window, std::atoi(argv[3]), after(argv[4]), argv[5]);
    }
    if (command == "change" && argc == 5) {
        return waitForChange(display, window, after(argv[3]), argv[4]);
    }
    if (command == "step" && argc > 5) {
        return stepTo(display, window, std::atoi(argv[3]), after(argv[4]),
                      std::vector<std::string>(argv + 5, argv + argc));
    }
    fail("usage: frame_probe hash|pixel|save|wait|change|step WINDOW ...");
}

// Reads what a window shows straight from the X server, for tests that wait
// for a frame: far cheaper than a screenshot tool, so waits may poll often.
//
// Usage: frame_probe hash WINDOW         prints the hash of the window's
//                                        pixels (frame_hash.h), or "-" while
//                                        the window cannot be read
//        frame_probe pixel WINDOW X Y    prints pixel (X, Y) as "r,g,b", or "-"
//        frame_probe save WINDOW FILE    writes the window as a TGA picture
//        frame_probe catch WINDOW PID SECONDS HASH...
//            lets the stopped process PID run and stops it again as soon as
//            the window shows a frame of one of the hashes; prints that
//            hash's place in the list (from 1). Ends with status 1, leaving
//            the process running, when none showed within SECONDS.
// Ends with status 2, saying why, when there is no display or a wrong call.

#include "frame_hash.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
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
    unsigned char* out = frame.rgb.data();
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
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

// True once the process has stopped, so that what the window shows stays.
bool stopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() || line[end + 2] == 'T';
}

int catchFrame(Display* display, Window window, pid_t pid, double seconds,
               const std::vector<std::string>& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto place = [&wanted](const std::string& hash) {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i] == hash) {
                return static_cast<int>(i + 1);
            }
        }
        return 0;
    };
    kill(pid, SIGCONT);
    while (std::chrono::steady_clock::now() < deadline) {
        if (place(hashOf(grab(display, window))) > 0) {
            // A frame stays for 50 ms, so the next one is seldom drawn before
            // the process stops; if it was, look on.
            kill(pid, SIGSTOP);
            while (!stopped(pid)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (const int found = place(hashOf(grab(display, window)))) {
                std::printf("%d\n", found);
                return 0;
            }
            kill(pid, SIGCONT);
        }
        // The game shares the machine with the probe.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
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
    if (command == "catch" && argc > 5) {
        return catchFrame(display, window, std::atoi(argv[3]), std::atof(argv[4]),
                          std::vector<std::string>(argv + 5, argv + argc));
    }
    fail("usage: frame_probe hash|pixel|save|catch WINDOW ...");
}

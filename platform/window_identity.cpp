#include "platform/window_identity.h"

#include "platform/allegro.h"
#include "platform/icon_pixels.h"
#include "platform/startup_failure.h"

#if defined(ALLEGRO_WITH_XWINDOWS)
#include <xalleg.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>
#include <vector>

// Allegro's X window reads its icon from here; no header declares it.
extern "C" void* allegro_icon;

namespace {

// The menu entry's icon. XPM is C source: its strings are char*, which C++
// allows only with a warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wwrite-strings"
#include "desktop/zwockel.xpm"
#pragma GCC diagnostic pop

// _NET_WM_ICON: width, height and pixels of each size of the Windows icon,
// one after the other, in longs as Xlib has 32-bit properties.
std::vector<unsigned long> netWmIcon(IconPixels icon) {
    std::vector<unsigned long> property;
    for (;;) {
        property.push_back(icon.size);
        property.push_back(icon.size);
        property.insert(property.end(), icon.pixels.begin(), icon.pixels.end());
        if (icon.size <= 16) {
            return property;
        }
        icon = halved(icon);
    }
}

// An 8-bit channel placed in a true-colour pixel.
unsigned long placeChannel(std::uint32_t channel, unsigned long mask) {
    int shift = 0;
    while (!(mask >> shift & 1)) {
        ++shift;
    }
    int bits = 0;
    while (mask >> (shift + bits) & 1) {
        ++bits;
    }
    return (channel >> (8 - bits)) << shift & mask;
}

// What the window shows of the icon, made before Allegro makes the window:
// Allegro's lock is held while it is given, where memory running out could
// end the game only by a crash.
struct WindowIcon {
    IconPixels pixels;
    std::vector<unsigned long> netWmIcon;
    // The mask of the old icon, a bit for each pixel that is not transparent.
    std::vector<char> mask;
};
WindowIcon windowIcon;

std::vector<char> iconMask(const IconPixels& icon) {
    const int maskRow = (icon.size + 7) / 8;
    std::vector<char> mask(maskRow * icon.size, 0);
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            if (icon.pixels[y * icon.size + x] >> 24) {
                mask[y * maskRow + x / 8] |= 1 << (x % 8);
            }
        }
    }
    return mask;
}

void iconOutOfMemory() {
    quitAtStartup("cannot make the window's icon", "out of memory");
}

// The old icon of WM_HINTS, for window managers that know no other: a pixmap
// in the screen's colours and a mask. Made from the pixels at once, where
// Allegro's own way would ask the server for each of the 259 colours in turn;
// only a true-colour screen takes colours without asking. Without the memory
// for the pixmap's pixels the window goes without this icon.
void setHintsIcon(Display* display, Window window) {
    const IconPixels& icon = windowIcon.pixels;
    const int screen = _xwin.screen;
    Visual* visual = DefaultVisual(display, screen);
    if (visual->c_class != TrueColor) {
        return;
    }
    const int depth = DefaultDepth(display, screen);
    const unsigned int n = icon.size;
    XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, n, n, 32, 0);
    if (!image) {
        return;
    }
    image->data = static_cast<char*>(std::calloc(image->bytes_per_line, n));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    for (unsigned int y = 0; y < n; ++y) {
        for (unsigned int x = 0; x < n; ++x) {
            const std::uint32_t p = icon.pixels[y * n + x];
            if (p >> 24) {
                XPutPixel(image, x, y,
                          placeChannel(p >> 16 & 0xff, visual->red_mask) |
                              placeChannel(p >> 8 & 0xff, visual->green_mask) |
                              placeChannel(p & 0xff, visual->blue_mask));
            }
        }
    }
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints) {
        XDestroyImage(image);
        return;
    }
    hints->icon_pixmap = XCreatePixmap(display, window, n, n, depth);
    GC gc = XCreateGC(display, hints->icon_pixmap, 0, nullptr);
    XPutImage(display, hints->icon_pixmap, gc, image, 0, 0, 0, 0, n, n);
    XFreeGC(display, gc);
    XDestroyImage(image);
    hints->icon_mask = XCreateBitmapFromData(display, window, windowIcon.mask.data(), n, n);
    hints->flags |= IconPixmapHint | IconMaskHint;
    XSetWMHints(display, window, hints);
    XFree(hints);
}

void (*allegroWindowDefaults)(void);

// The process and the machine it runs on, so that a desktop can end a game
// that no longer answers.
void setProcessAndMachine(Display* display, Window window) {
    // The longest name the system allows, and its end.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host) == 0) {
        XTextProperty machine{reinterpret_cast<unsigned char*>(host), XA_STRING, 8,
                              std::strlen(host)};
        XSetWMClientMachine(display, window, &machine);
    }
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

// Allegro's defaults for its window, then the process and the icon, for the
// panels that read _NET_WM_ICON and those that read WM_HINTS. Allegro calls
// this with the display locked, when it makes the window and when it gives
// it back.
void setWindowDefaults() {
    allegroWindowDefaults();
    Display* display = _xwin.display;
    const Window window = _xwin.wm_window;
    if (window == None) {
        return;
    }
    setProcessAndMachine(display, window);
    const std::vector<unsigned long>& property = windowIcon.netWmIcon;
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(property.data()),
                    static_cast<int>(property.size()));
    setHintsIcon(display, window);
}

} // namespace

void prepareWindowIdentity() {
    // Name and class, as StartupWMClass in desktop/zwockel.desktop.
    xwin_set_window_name("zwockel", "Zwockel");
    // Allegro would make the icon itself, slowly; setWindowDefaults does.
    allegro_icon = nullptr;
    const std::new_handler before = std::set_new_handler(iconOutOfMemory);
    windowIcon.pixels = decodeXpm(zwockel);
    windowIcon.netWmIcon = netWmIcon(windowIcon.pixels);
    windowIcon.mask = iconMask(windowIcon.pixels);
    std::set_new_handler(before);
    allegroWindowDefaults = _xwin_window_defaultor;
    _xwin_window_defaultor = setWindowDefaults;
}
#else
void prepareWindowIdentity() {}
#endif

void setWindowTitle() {
    set_window_title("Zwockel");
}

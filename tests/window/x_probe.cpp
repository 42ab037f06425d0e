// Asks the X server what screenshots cannot show: the pointer it draws, and
// a window's icon.
//
// Usage: x_probe pointer       prints the pointer's size and how many of its
//                              pixels are not transparent: "W H OPAQUE"
//        x_probe icon WINDOW   writes the window's icon to stdout as a PPM,
//                              its masked-out pixels magenta
// Ends with status 1, saying why, when there is no display or no icon.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "x_probe: %s\n", why);
    std::exit(EXIT_FAILURE);
}

int pointer(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        fail("the server tells nothing of its pointer");
    }
    int opaque = 0;
    for (int i = 0; i < image->width * image->height; ++i) {
        // ARGB, alpha in the top byte.
        if ((image->pixels[i] >> 24) & 0xff) {
            ++opaque;
        }
    }
    std::printf("%d %d %d\n", image->width, image->height, opaque);
    XFree(image);
    return 0;
}

// One 8-bit channel of a true-colour pixel, as 0 to 255.
int channel(unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask >> shift > 0xff) {
        ++shift;
    }
    return static_cast<int>((pixel & mask) >> shift);
}

int icon(Display* display, Window window) {
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints || !(hints->flags & IconPixmapHint)) {
        fail("the window has no icon");
    }
    Window root;
    int x, y;
    unsigned int width, height, border, depth;
    XGetGeometry(display, hints->icon_pixmap, &root, &x, &y, &width, &height, &border, &depth);
    XImage* picture =
        XGetImage(display, hints->icon_pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    XImage* mask = (hints->flags & IconMaskHint) ? XGetImage(display, hints->icon_mask, 0, 0, width,
                                                             height, AllPlanes, ZPixmap)
                                                 : nullptr;
    if (!picture) {
        fail("cannot read the icon");
    }
    // A pixmap has no visual of its own: the screen's tells its colours.
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    std::printf("P6\n%u %u\n255\n", width, height);
    for (unsigned int row = 0; row < height; ++row) {
        for (unsigned int column = 0; column < width; ++column) {
            unsigned char rgb[3] = {255, 0, 255};
            if (!mask || XGetPixel(mask, column, row)) {
                const unsigned long pixel = XGetPixel(picture, column, row);
                rgb[0] = channel(pixel, visual->red_mask);
                rgb[1] = channel(pixel, visual->green_mask);
                rgb[2] = channel(pixel, visual->blue_mask);
            }
            std::fwrite(rgb, 1, 3, stdout);
        }
    }
    XDestroyImage(picture);
    if (mask) {
        XDestroyImage(mask);
    }
    XFree(hints);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fail("no X display");
    }
    if (argc == 2 && std::strcmp(argv[1], "pointer") == 0) {
        return pointer(display);
    }
    if (argc == 3 && std::strcmp(argv[1], "icon") == 0) {
        return icon(display, std::strtoul(argv[2], nullptr, 0));
    }
    fail("usage: x_probe pointer | x_probe icon WINDOW");
}

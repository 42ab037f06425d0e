/*
 * Provides Allegro's functions and globals on a web page, with 32 bits per pixel throughout.
 * Shapes, sprites and text become a web::Call that goes through drawOn, which may let drawing on a
 * memory bitmap wait. Code that writes or frees pixels directly therefore calls
 * web::beforePixelsChange first. set_gfx_mode must make the screen before anything draws on it,
 * and a blit to the screen updates the page.
 */
#include "allegro_stand_in.h"

#include "canvas.h"
#include "deferred.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

// Empty because text drawing ignores the font it is given.
struct FONT {};

namespace {

FONT builtInFont;

// Set by set_trans_blender: the light that lit drawing moves towards.
std::uint32_t lightColour = 0;
int lightAlpha = 0;

web::Surface surface(const BITMAP* bitmap) {
    return web::Surface{bitmap->pixels.get(), bitmap->w, bitmap->h};
}

web::Call call(web::Call::Kind kind, BITMAP* source = nullptr) {
    web::Call call{kind};
    if (source) {
        call.source = surface(source);
    }
    return call;
}

// The screen's pixels are shown as soon as they are drawn; a memory
// bitmap's may wait.
void drawOn(BITMAP* target, const web::Call& call) {
    if (target == screen) {
        web::drawOnScreen(surface(screen), call);
    } else {
        web::drawOrKeep(surface(target), call);
    }
}

// Shows the part of the screen that changed on the page.
void showScreen(const web::Box& changed) {
    web::showFrame(screen->pixels.get(), screen->w, screen->h, changed);
}

web::Call rectCall(web::Call::Kind kind, int x1, int y1, int x2, int y2, int colour) {
    web::Call c = call(kind);
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colour = colour;
    return c;
}

web::Call spriteCall(web::Call::Kind kind, BITMAP* sprite, int x, int y) {
    web::Call c = call(kind, sprite);
    c.x1 = x;
    c.y1 = y;
    return c;
}

} // namespace

FONT* font = &builtInFont;
BITMAP* screen = nullptr;
char allegro_error[ALLEGRO_ERROR_SIZE] = "";

volatile int mouse_x = 0;
volatile int mouse_y = 0;
volatile int mouse_b = 0;
volatile char key[KEY_MAX] = {};
void (*mouse_callback)(int flags) = nullptr;
void (*keyboard_lowlevel_callback)(int scancode) = nullptr;

int allegro_init() {
    return 0;
}

// The page reads no configuration.
void set_config_file(const char*) {}

int install_keyboard() {
    return 0;
}

int install_mouse() {
    // The number of buttons: the page reports the left one.
    return 1;
}

// The page owns its input and its pointer: nothing to install.
void enable_hardware_cursor() {}
void show_mouse(BITMAP*) {}

// Every bitmap has 32 bits per pixel.
void set_color_depth(int) {}

int set_gfx_mode(int card, int w, int h, int, int) {
    destroy_bitmap(screen);
    // Cleared at once, so that text mode or a failed create_bitmap does not leave screen pointing
    // at freed memory.
    screen = nullptr;
    if (card == GFX_TEXT) {
        return 0;
    }
    screen = create_bitmap(w, h);
    if (!screen) {
        std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "out of memory");
        return -1;
    }
    return 0;
}

// Pixels start at 0. Returns nullptr for a width or height below 1 or when an allocation fails;
// the unique_ptrs then free what was already allocated.
BITMAP* create_bitmap(int w, int h) {
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow)
                                                std::uint32_t[static_cast<std::size_t>(w) * h]());
    std::unique_ptr<unsigned char*[]> line(new (std::nothrow) unsigned char*[h]);
    if (!pixels || !line) {
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        // Rows lie back to back: at width 800, line[2] starts at pixel 1600.
        line[y] = reinterpret_cast<unsigned char*>(&pixels[static_cast<std::size_t>(y) * w]);
    }
    return new (std::nothrow) BITMAP{w, h, std::move(pixels), std::move(line)};
}

BITMAP* create_bitmap_ex(int depth, int w, int h) {
    return depth == 32 ? create_bitmap(w, h) : nullptr;
}

void destroy_bitmap(BITMAP* bitmap) {
    // A waiting drawing may still refer to these pixels, so this must come before the delete.
    web::beforePixelsChange();
    delete bitmap;
}

int makecol(int r, int g, int b) {
    return makecol32(r, g, b);
}

// The channels are not masked, so each must lie in 0 to 255: 240, 230, 140 gives 0xF0E68C.
int makecol32(int r, int g, int b) {
    return (r << 16) | (g << 8) | b;
}

int makeacol32(int r, int g, int b, int a) {
    // Alpha is shifted as unsigned because 255 << 24 does not fit a 32-bit int. From this layout
    // loadPicture derives the shifts 16, 8, 0 and 24.
    return static_cast<int>(static_cast<std::uint32_t>(a) << 24 | makecol32(r, g, b));
}

// Checks no bounds: x and y must lie inside the bitmap.
void _putpixel32(BITMAP* bitmap, int x, int y, int colour) {
    web::beforePixelsChange();
    bitmap->pixels[static_cast<long>(y) * bitmap->w + x] = static_cast<std::uint32_t>(colour);
}

void clear_to_color(BITMAP* bitmap, int colour) {
    web::Call fill = call(web::Call::Kind::Fill);
    fill.colour = colour;
    drawOn(bitmap, fill);
}

void rect(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour) {
    drawOn(bitmap, rectCall(web::Call::Kind::OutlineRect, x1, y1, x2, y2, colour));
}

void rectfill(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour) {
    drawOn(bitmap, rectCall(web::Call::Kind::FillRect, x1, y1, x2, y2, colour));
}

void blit(BITMAP* source, BITMAP* target, int sourceX, int sourceY, int targetX, int targetY, int w,
          int h) {
    // A whole picture onto a screen of its own size, such as 800 x 600, takes this path, and the
    // page is updated only where showWhole reports a change.
    if (target == screen && sourceX == 0 && sourceY == 0 && targetX == 0 && targetY == 0 &&
        w == source->w && h == source->h && w == screen->w && h == screen->h) {
        const web::Box changed = web::showWhole(surface(source), surface(screen));
        if (!changed.empty()) {
            showScreen(changed);
        }
        return;
    }
    web::Call copy = call(web::Call::Kind::Copy, source);
    // In a copy, x1 and y1 are the source corner and x2 and y2 the target corner, unlike in
    // rectCall.
    copy.x1 = sourceX;
    copy.y1 = sourceY;
    copy.x2 = targetX;
    copy.y2 = targetY;
    copy.w = w;
    copy.h = h;
    drawOn(target, copy);
    if (target == screen) {
        showScreen(web::Box{0, 0, screen->w, screen->h});
    }
}

void draw_sprite(BITMAP* target, BITMAP* sprite, int x, int y) {
    drawOn(target, spriteCall(web::Call::Kind::Masked, sprite, x, y));
}

void set_trans_blender(int r, int g, int b, int a) {
    lightColour = makecol32(r, g, b);
    lightAlpha = a;
}

// Ignores mode and flip and draws lit. The blender's values are copied into the call, so a later
// set_trans_blender does not alter them there.
void draw_sprite_ex(BITMAP* target, BITMAP* sprite, int x, int y, DRAW_SPRITE_MODE,
                    DRAW_SPRITE_FLIP_MODE) {
    web::Call lit = spriteCall(web::Call::Kind::Lit, sprite, x, y);
    lit.colour = lightColour;
    lit.alpha = lightAlpha;
    drawOn(target, lit);
}

void textprintf_ex(BITMAP* target, const FONT*, int x, int y, int colour, int background,
                   const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    // Measuring uses up arguments, so the second pass needs its own copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length >= 0) {
        // The measured length leaves out the terminating zero: "42" measures 2 and needs 3 bytes.
        // A negative length means formatting failed, and nothing is drawn.
        std::vector<char> text(length + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        web::Call print = call(web::Call::Kind::Text);
        print.x1 = x;
        print.y1 = y;
        print.colour = colour;
        print.background = background;
        print.text = text.data();
        drawOn(target, print);
    }
    va_end(again);
}

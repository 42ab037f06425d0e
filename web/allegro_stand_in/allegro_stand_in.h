#pragma once

// Stands in for Allegro 4 in the browser build: exactly the part of it that
// the game uses, under the library's names, so that the game compiles unchanged.

// Bitmaps have 32 bits per pixel in the window's layout, 0x00RRGGBB; drawing
// is drawing.cpp's, and browser.cpp and canvas.cpp join the page.

#include <cstdint>
#include <memory>

// A memory bitmap, or the screen.
struct BITMAP {
    int w;
    int h;
    std::unique_ptr<std::uint32_t[]> pixels;
    // Where each row of the pixels starts, as Allegro's line[y].
    std::unique_ptr<unsigned char*[]> line;
};

// Only the built-in font.
struct FONT;
extern FONT* font;

extern BITMAP* screen;
#define SCREEN_W (screen ? screen->w : 0)
#define SCREEN_H (screen ? screen->h : 0)

constexpr int ALLEGRO_ERROR_SIZE = 256;
extern char allegro_error[ALLEGRO_ERROR_SIZE];

#define END_OF_MAIN()

int allegro_init();
void set_config_file(const char* filename);
void set_window_title(const char* title);

// Input: the page reports it through browser.cpp.
constexpr int KEY_ESC = 59;
constexpr int KEY_MAX = 127;
constexpr int MOUSE_FLAG_MOVE = 1;
constexpr int MOUSE_FLAG_LEFT_DOWN = 2;
constexpr int MOUSE_FLAG_LEFT_UP = 4;
extern volatile int mouse_x;
extern volatile int mouse_y;
extern volatile int mouse_b;
extern volatile char key[KEY_MAX];
extern void (*mouse_callback)(int flags);
extern void (*keyboard_lowlevel_callback)(int scancode);
int install_keyboard();
int install_mouse();
void enable_hardware_cursor();
void show_mouse(BITMAP* bitmap);

// Sleeps without blocking the page.
void rest(unsigned int milliseconds);

constexpr int GFX_TEXT = -1;
constexpr int GFX_AUTODETECT_WINDOWED = 2;
void set_color_depth(int depth);
// GFX_TEXT closes the screen; any other card opens it, w x h.
int set_gfx_mode(int card, int w, int h, int virtualW, int virtualH);

// 32 bits per pixel only: any other depth gives nullptr.
BITMAP* create_bitmap(int w, int h);
BITMAP* create_bitmap_ex(int depth, int w, int h);
void destroy_bitmap(BITMAP* bitmap);

int makecol(int r, int g, int b);
int makecol32(int r, int g, int b);
int makeacol32(int r, int g, int b, int a);

void _putpixel32(BITMAP* bitmap, int x, int y, int colour);

void clear_to_color(BITMAP* bitmap, int colour);
void rect(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour);
void rectfill(BITMAP* bitmap, int x1, int y1, int x2, int y2, int colour);
// A blit onto the screen shows the frame on the page.
void blit(BITMAP* source, BITMAP* target, int sourceX, int sourceY, int targetX, int targetY, int w,
          int h);
void draw_sprite(BITMAP* target, BITMAP* sprite, int x, int y);

// Lit drawing, the only kind there is here, towards the colour set last.
enum DRAW_SPRITE_MODE { DRAW_SPRITE_LIT = 1 };
enum DRAW_SPRITE_FLIP_MODE { DRAW_SPRITE_NO_FLIP = 0 };
void set_trans_blender(int r, int g, int b, int a);
void draw_sprite_ex(BITMAP* target, BITMAP* sprite, int x, int y, DRAW_SPRITE_MODE mode,
                    DRAW_SPRITE_FLIP_MODE flip);

void textprintf_ex(BITMAP* target, const FONT* f, int x, int y, int colour, int background,
                   const char* format, ...) __attribute__((format(printf, 7, 8)));

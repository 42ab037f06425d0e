// Writes the glyphs of the library's built-in 8 x 8 font for the printable
// ASCII characters, ' ' to '~', as a C++ table: the browser build draws the
// game's texts with them. Each glyph is drawn through the library onto a
// memory bitmap and read back, so the table holds exactly what the desktop
// game shows.
//
//   glyphs OUTPUT.h

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int FIRST = ' ';
constexpr int LAST = '~';
constexpr int SIZE = 8;

[[noreturn]] void fail(const char* what, const char* detail) {
    std::fprintf(stderr, "glyphs: %s: %s\n", what, detail);
    std::exit(EXIT_FAILURE);
}

// One glyph's rows from the top, the leftmost pixel in bit 7.
void readGlyph(BITMAP* canvas, char c, unsigned char rows[SIZE]) {
    const char text[2] = {c, '\0'};
    if (text_length(font, text) != SIZE) {
        fail("the built-in font is not 8 pixels wide", text);
    }
    clear_to_color(canvas, 0);
    textout_ex(canvas, font, text, 0, 0, makecol32(255, 255, 255), -1);
    for (int y = 0; y < SIZE; ++y) {
        rows[y] = 0;
        for (int x = 0; x < SIZE; ++x) {
            if (_getpixel32(canvas, x, y) != 0) {
                rows[y] |= 0x80 >> x;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphs OUTPUT.h\n");
        return EXIT_FAILURE;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fail("cannot start Allegro", allegro_error);
    }
    if (text_height(font) != SIZE) {
        fail("the built-in font", "it is not 8 pixels high");
    }
    BITMAP* canvas = create_bitmap_ex(32, SIZE, SIZE);
    if (!canvas) {
        fail("cannot create a bitmap", "out of memory");
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        fail(argv[1], std::strerror(errno));
    }
    std::fprintf(out,
                 "// Written by tools/web/glyphs from the built-in font of the installed\n"
                 "// Allegro. Characters %d to %d, each 8 rows from the top, the leftmost\n"
                 "// pixel in bit 7.\n"
                 "constexpr unsigned char FONT_GLYPHS[%d][8] = {\n",
                 FIRST, LAST, LAST - FIRST + 1);
    for (int c = FIRST; c <= LAST; ++c) {
        unsigned char rows[SIZE];
        readGlyph(canvas, static_cast<char>(c), rows);
        std::fprintf(out, "    {");
        for (int y = 0; y < SIZE; ++y) {
            std::fprintf(out, "0x%02x%s", rows[y], y + 1 < SIZE ? ", " : "");
        }
        std::fprintf(out, "}, // %d\n", c);
    }
    std::fprintf(out, "};\n");
    if (std::ferror(out) || std::fclose(out) != 0) {
        fail(argv[1], "cannot write the file");
    }
    destroy_bitmap(canvas);
    return EXIT_SUCCESS;
}

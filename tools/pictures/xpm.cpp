// Writing a finished picture as an XPM file: two characters per colour, in the
// order the colours first appear; the uncovered pixels are transparent.

#include "tools/pictures/xpm.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

// Turns each pixel of the finished canvas into a two-character code and gathers the quoted rows in
// memory, because an XPM states its number of colours and lists them before the first row. The map
// finds a pixel's code, while the list keeps the order of first appearance for the colour table.
// The mask colour is entered beforehand as two spaces, so it leads the table even if no pixel uses
// it.
void saveXpm(const std::string& path, Canvas& c) {
    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.+";
    const int base = sizeof digits - 1;
    BITMAP* out = finish(c);
    const int mask = bitmap_mask_color(out);
    std::map<int, std::string> codes{{mask, "  "}};
    std::vector<int> order{mask};
    std::string rows;
    for (int y = 0; y < out->h; ++y) {
        rows += "\"";
        for (int x = 0; x < out->w; ++x) {
            const int p = getpixel(out, x, y);
            auto code = codes.find(p);
            if (code == codes.end()) {
                // The mask is in the list but uses up no code, hence the - 1. With 64 digits, n =
                // 64 becomes "ba", and 64 * 64 = 4096 colours fit.
                const int n = static_cast<int>(order.size()) - 1;
                if (n == base * base) {
                    std::fprintf(stderr, "make_pictures: the icon has too many colours\n");
                    std::exit(EXIT_FAILURE);
                }
                code = codes.emplace(p, std::string{digits[n / base], digits[n % base]}).first;
                order.push_back(p);
            }
            rows += code->second;
        }
        // The last row takes no comma, since the closing brace follows it.
        rows += y + 1 < out->h ? "\",\n" : "\"\n";
    }
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
    std::fprintf(file, "/* XPM */\nstatic char *zwockel[] = {\n\"%d %d %zu 2\",\n", out->w, out->h,
                 order.size());
    for (int p : order) {
        if (p == mask) {
            std::fprintf(file, "\"   c None\",\n");
        } else {
            std::fprintf(file, "\"%s c #%02X%02X%02X\",\n", codes[p].c_str(), getr(p), getg(p),
                         getb(p));
        }
    }
    std::fprintf(file, "%s};\n", rows.c_str());
    std::fclose(file);
    destroy_bitmap(out);
}

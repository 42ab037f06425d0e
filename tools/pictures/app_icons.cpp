// The icons of Zwockel as a web app: the desktop's icon at 192 pixels, and at
// 64 pixels as the page's own icon, which a browser shows at 16 or 32; and
// at 512 pixels a maskable one, his face in the middle circle that every
// shape a phone cuts keeps, on the window's colour to the edges. The same
// face at 180 pixels is the icon an iPhone or iPad puts on its home screen,
// which must have no clear pixels (they would turn black) and whose corners
// the device rounds itself.
//
// All are made from the 4 x 4 samples of a 128-pixel canvas, which are
// 512 pixels across themselves.

#include "tools/pictures/app_icons.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/icon.h"
#include "tools/pictures/png.h"
#include "tools/pictures/zwockel.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int SAMPLES = 512;

// The canvas's samples as 0xAARRGGBB; uncovered ones are clear.
std::vector<std::uint32_t> samples(Canvas& c) {
    const int mask = bitmap_mask_color(c.big);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < SAMPLES; ++y) {
        for (int x = 0; x < SAMPLES; ++x) {
            const int p = getpixel(c.big, x, y);
            out.push_back(p == mask ? 0 : 0xFF000000u | getr(p) << 16 | getg(p) << 8 | getb(p));
        }
    }
    destroy_bitmap(c.big);
    return out;
}

// The samples averaged down to `size` pixels across, each pixel over the
// samples it covers, in part or whole; colours weighted by alpha, so that
// clear samples lend a pixel none. At 512 each pixel also takes a little of
// its neighbours, so that the samples' edges do not show as steps.
std::vector<std::uint32_t> averaged(const std::vector<std::uint32_t>& s, int size) {
    const double step = static_cast<double>(SAMPLES) / size;
    const double reach = size == SAMPLES ? 1.5 : step;
    std::vector<std::uint32_t> out;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double cx = (x + 0.5) * step, cy = (y + 0.5) * step;
            double r = 0, g = 0, b = 0, a = 0, all = 0;
            for (int j = static_cast<int>(cy - reach / 2); j < cy + reach / 2; ++j) {
                for (int i = static_cast<int>(cx - reach / 2); i < cx + reach / 2; ++i) {
                    if (i < 0 || j < 0 || i >= SAMPLES || j >= SAMPLES) {
                        continue;
                    }
                    const double w =
                        (std::min(i + 1.0, cx + reach / 2) - std::max(i * 1.0, cx - reach / 2)) *
                        (std::min(j + 1.0, cy + reach / 2) - std::max(j * 1.0, cy - reach / 2));
                    const std::uint32_t p = s[static_cast<std::size_t>(j) * SAMPLES + i];
                    const double pa = (p >> 24) / 255.0 * w;
                    r += (p >> 16 & 0xFF) * pa;
                    g += (p >> 8 & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                    a += pa;
                    all += w;
                }
            }
            auto channel = [a](double v) { return static_cast<std::uint32_t>(std::lround(v / a)); };
            out.push_back(a == 0 ? 0
                                 : static_cast<std::uint32_t>(std::lround(a / all * 255)) << 24 |
                                       channel(r) << 16 | channel(g) << 8 | channel(b));
        }
    }
    return out;
}

} // namespace

void saveAppIcons(const std::string& folder) {
    Canvas tile = makeCanvas(128, 128, Rgb{128, 128, 128});
    icon(tile);
    const std::vector<std::uint32_t> desktop = samples(tile);
    savePng(folder + "/zwockel-192.png", 192, averaged(desktop, 192));
    savePng(folder + "/zwockel-64.png", 64, averaged(desktop, 64));

    Canvas full = makeCanvas(128, 128, BACKGROUND);
    clear_to_color(full.big, col(BACKGROUND));
    const float x = 64, y = 72;
    zwockelBody(full, x, y, 32, 34, 22, 6);
    zwockelEyes(full, x, y, 0);
    zwockelGrin(full, x, y, 10);
    const std::vector<std::uint32_t> face = samples(full);
    savePng(folder + "/zwockel-512.png", 512, averaged(face, 512));
    savePng(folder + "/zwockel-180.png", 180, averaged(face, 180));
}

// Draws every picture of the game and writes them as TGA files into the folder
// given as the one argument; with --icon FILE it draws the desktop's icon
// instead and writes it as an XPM file. The output depends on nothing but
// this code, so the committed files can be checked against a fresh run byte
// for byte.
//
// Each picture is drawn four times larger and then averaged down. Magenta is
// the mask colour and has no alpha, so a partly covered pixel is blended with
// the colour the picture will lie on in the game, never with magenta.

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int S = 4; // supersampling factor
constexpr float PI = 3.14159265f;

struct Rgb {
    int r, g, b;
};

// What the pictures are drawn on in the game.
constexpr Rgb FIELD{198, 193, 107};
constexpr Rgb WINDOW{240, 230, 140};
constexpr Rgb HELP_BOX{255, 255, 224};

constexpr Rgb INK{58, 36, 24}; // outlines and labels
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb SKIN{250, 208, 170};
constexpr Rgb CHEEK{244, 158, 130};
constexpr Rgb GOLD{255, 200, 40};
constexpr float LINE = 1.6f; // outline width

Rgb mix(Rgb a, Rgb b, float t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

int col(Rgb c) {
    return makecol(c.r, c.g, c.b);
}
int px(float v) {
    return static_cast<int>(std::lround(v * S));
}

// A picture being drawn, in output pixel coordinates.
struct Canvas {
    BITMAP* big;
    int w, h;
    Rgb ground;
};

Canvas makeCanvas(int w, int h, Rgb ground) {
    Canvas c{create_bitmap(w * S, h * S), w, h, ground};
    clear_to_color(c.big, bitmap_mask_color(c.big));
    return c;
}

// ---------------------------------------------------------------- shapes

void disc(Canvas& c, float x, float y, float r, Rgb fill) {
    circlefill(c.big, px(x), px(y), std::max(0, px(r)), col(fill));
}

void oval(Canvas& c, float x, float y, float rx, float ry, Rgb fill) {
    ellipsefill(c.big, px(x), px(y), std::max(0, px(rx)), std::max(0, px(ry)), col(fill));
}

void poly(Canvas& c, const std::vector<float>& xy, Rgb fill) {
    std::vector<int> p;
    for (float v : xy) {
        p.push_back(px(v));
    }
    polygon(c.big, static_cast<int>(p.size() / 2), p.data(), col(fill));
}

// A thick line with round ends.
void capsule(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgb fill) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        float nx = -dy / len * r, ny = dx / len * r;
        poly(c, {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny}, fill);
    }
    disc(c, x0, y0, r, fill);
    disc(c, x1, y1, r, fill);
}

// A thick line through the points.
void stroke(Canvas& c, const std::vector<float>& xy, float r, Rgb fill) {
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        capsule(c, xy[i - 2], xy[i - 1], xy[i], xy[i + 1], r, fill);
    }
}

// A thick arc from angle a0 to a1 (radians, clockwise on screen from the right).
void arcLine(Canvas& c, float x, float y, float rx, float ry, float a0, float a1, float r,
             Rgb fill) {
    std::vector<float> xy;
    for (int i = 0; i <= 16; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / 16;
        xy.push_back(x + rx * std::cos(a));
        xy.push_back(y + ry * std::sin(a));
    }
    stroke(c, xy, r, fill);
}

// The part of an ellipse between two angles, closed by its chord.
void slice(Canvas& c, float x, float y, float rx, float ry, float a0, float a1, Rgb fill) {
    std::vector<float> xy;
    for (int i = 0; i <= 24; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / 24;
        xy.push_back(x + rx * std::cos(a));
        xy.push_back(y + ry * std::sin(a));
    }
    poly(c, xy, fill);
}

void roundBox(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgb fill) {
    r = std::min(r, std::min(x1 - x0, y1 - y0) / 2);
    rectfill(c.big, px(x0 + r), px(y0), px(x1 - r) - 1, px(y1) - 1, col(fill));
    rectfill(c.big, px(x0), px(y0 + r), px(x1) - 1, px(y1 - r) - 1, col(fill));
    disc(c, x0 + r, y0 + r, r, fill);
    disc(c, x1 - r, y0 + r, r, fill);
    disc(c, x0 + r, y1 - r, r, fill);
    disc(c, x1 - r, y1 - r, r, fill);
}

// A five-pointed star standing on two points.
void star(Canvas& c, float x, float y, float r, float turn, Rgb fill) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        float a = -PI / 2 + turn + static_cast<float>(i) * PI / 5;
        float d = i % 2 ? r * 0.45f : r;
        xy.push_back(x + d * std::cos(a));
        xy.push_back(y + d * std::sin(a));
    }
    poly(c, xy, fill);
}

// A shape drawn grown by `grow` on every side and moved up and to the left by
// `shift`, so that it can be outlined and shaded.
using Shape = std::function<void(float grow, float shift, Rgb fill)>;

// A shape with a dark outline: once grown by the line width in ink, then in
// its own colour.
void inked(const Shape& shape, Rgb fill) {
    shape(LINE, 0, INK);
    shape(0, 0, fill);
}

// An outlined shape in the light from the upper left: its lower right rim
// keeps a darker shade.
void shaded(const Shape& shape, Rgb fill) {
    shape(LINE, 0, INK);
    shape(0, 0, mix(fill, INK, 0.28f));
    shape(-1.3f, 1.3f, fill);
}

Shape discShape(Canvas& c, float x, float y, float r) {
    return [&c, x, y, r](float g, float d, Rgb f) { disc(c, x - d, y - d, r + g, f); };
}

Shape ovalShape(Canvas& c, float x, float y, float rx, float ry) {
    return
        [&c, x, y, rx, ry](float g, float d, Rgb f) { oval(c, x - d, y - d, rx + g, ry + g, f); };
}

Shape strokeShape(Canvas& c, std::vector<float> xy, float r) {
    return [&c, xy, r](float g, float d, Rgb f) {
        std::vector<float> moved = xy;
        for (float& v : moved) {
            v -= d;
        }
        stroke(c, moved, r + g, f);
    };
}

// A ball lit from the upper left.
void ball(Canvas& c, float x, float y, float r, Rgb shade, Rgb light) {
    const int steps = 14;
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / steps;
        disc(c, x - r * 0.3f * t, y - r * 0.3f * t, r * (1 - 0.8f * t), mix(shade, light, t));
    }
}

// A soft light behind a figure that fades into the window colour.
void glow(Canvas& c, float x, float y, float rx, float ry, Rgb light) {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        float t = static_cast<float>(i) / steps;
        oval(c, x, y, rx * (1 - t), ry * (1 - t), mix(c.ground, light, std::sqrt(t)));
    }
}

// ---------------------------------------------------------------- lettering

// Text in the built-in 8x8 font, `scale` pixels per font pixel, with rounded
// strokes: every font pixel becomes a dot joined to its set neighbours.
void lettering(Canvas& c, float x, float y, const char* s, float scale, float weight, Rgb fill) {
    const int w = text_length(font, s), h = text_height(font);
    BITMAP* glyphs = create_bitmap(w, h);
    clear_to_color(glyphs, 0);
    textout_ex(glyphs, font, s, 0, 0, 1, -1);
    auto set = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < w && j < h && getpixel(glyphs, i, j) != 0;
    };
    const float r = scale * weight;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (!set(i, j)) {
                continue;
            }
            float cx = x + (i + 0.5f) * scale, cy = y + (j + 0.5f) * scale;
            disc(c, cx, cy, r, fill);
            if (set(i + 1, j)) {
                capsule(c, cx, cy, cx + scale, cy, r, fill);
            }
            if (set(i, j + 1)) {
                capsule(c, cx, cy, cx, cy + scale, r, fill);
            }
            if (set(i + 1, j + 1) && !set(i + 1, j) && !set(i, j + 1)) {
                capsule(c, cx, cy, cx + scale, cy + scale, r, fill);
            }
            if (set(i - 1, j + 1) && !set(i - 1, j) && !set(i, j + 1)) {
                capsule(c, cx, cy, cx - scale, cy + scale, r, fill);
            }
        }
    }
    destroy_bitmap(glyphs);
}

float letteringWidth(const char* s, float scale) {
    return static_cast<float>(text_length(font, s)) * scale;
}

// ---------------------------------------------------------------- output

// Averages the big picture down. A pixel that nothing covers stays magenta; the
// uncovered part of any other pixel counts as the ground colour.
BITMAP* finish(Canvas& c) {
    BITMAP* out = create_bitmap(c.w, c.h);
    const int mask = bitmap_mask_color(c.big);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            int r = 0, g = 0, b = 0, covered = 0;
            for (int j = 0; j < S; ++j) {
                for (int i = 0; i < S; ++i) {
                    int p = getpixel(c.big, x * S + i, y * S + j);
                    if (p == mask) {
                        r += c.ground.r, g += c.ground.g, b += c.ground.b;
                    } else {
                        r += getr(p), g += getg(p), b += getb(p), ++covered;
                    }
                }
            }
            const int n = S * S;
            putpixel(out, x, y,
                     covered ? makecol((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n) : mask);
        }
    }
    destroy_bitmap(c.big);
    return out;
}

void save(const std::string& folder, const std::string& name, Canvas& c) {
    BITMAP* out = finish(c);
    // 24 bits per pixel: the file then holds no alpha that a loader might honour.
    BITMAP* flat = create_bitmap_ex(24, out->w, out->h);
    blit(out, flat, 0, 0, 0, 0, out->w, out->h);
    const std::string path = folder + "/" + name + ".tga";
    if (save_tga(path.c_str(), flat, nullptr) != 0) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
    destroy_bitmap(flat);
    destroy_bitmap(out);
}

// ---------------------------------------------------------------- tokens

struct TokenColours {
    Rgb edge, body, light;
    bool ring; // Red's mark; Blue's is a star
};

constexpr TokenColours RED_TOKEN{{140, 22, 16}, {222, 52, 36}, {255, 178, 150}, true};
constexpr TokenColours BLUE_TOKEN{{18, 50, 130}, {44, 110, 222}, {176, 214, 255}, false};

// One token: a thick disc seen from above, with its shadow on the field. The
// marks tell the sides apart by more than their hue.
void token(Canvas& c, float x, float y, float r, const TokenColours& t) {
    const float side = r * 0.22f;
    oval(c, x + 1.2f, y + side + 1.4f, r, r * 0.95f, mix(FIELD, INK, 0.35f));
    disc(c, x, y + side, r + 0.9f, INK);
    disc(c, x, y, r + 0.9f, INK);
    disc(c, x, y + side, r, t.edge);
    ball(c, x, y, r, mix(t.body, t.edge, 0.4f), mix(t.body, t.light, 0.5f));
    const Rgb mark = mix(t.body, Rgb{255, 248, 228}, 0.85f);
    if (t.ring) {
        disc(c, x, y, r * 0.56f, mark);
        disc(c, x, y, r * 0.34f, mix(t.body, t.edge, 0.15f));
    } else {
        star(c, x, y + r * 0.04f, r * 0.6f, 0, mark);
    }
    arcLine(c, x, y, r * 0.78f, r * 0.78f, PI * 1.1f, PI * 1.4f, r * 0.09f,
            mix(t.light, WHITE, 0.5f));
}

void tokens(Canvas& c, int count, const TokenColours& t) {
    if (count == 1) {
        token(c, 25, 24, 14, t);
    } else if (count == 2) {
        token(c, 16, 15, 11.5f, t);
        token(c, 34, 33, 11.5f, t);
    } else {
        // The lower right stays free: a field of four or more writes its count there.
        token(c, 12.5f, 11.6f, 9.7f, t);
        token(c, 36, 11.6f, 9.7f, t);
        token(c, 12.5f, 35, 9.7f, t);
    }
}

// ---------------------------------------------------------------- buttons

constexpr int BUTTON_W = 150;
constexpr int BUTTON_H = 40;

// A rounded, honey-coloured key that stands up from the window; pressed, it sinks
// to its base and its face darkens. The label is dark on a light face, so it
// still reads when the game greys the button.
void button(Canvas& c, const char* label, float scale, bool pressed) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    const float depth = 4, sink = pressed ? 3 : 0, radius = h / 4;
    const Rgb base{176, 100, 34};
    const Rgb face = pressed ? Rgb{240, 184, 84} : Rgb{255, 212, 104};
    const Rgb top = pressed ? Rgb{246, 198, 104} : Rgb{255, 236, 166};
    roundBox(c, 0, sink, w, h, radius + 1, INK);
    roundBox(c, 1.5f, 1.5f + sink, w - 1.5f, h - 1.5f, radius, base);
    const float faceTop = 1.5f + sink, faceBottom = h - 1.5f - depth + sink;
    if (pressed) {
        // The sunken face lies in the shadow of the rim along its top.
        roundBox(c, 1.5f, faceTop, w - 1.5f, faceBottom, radius, mix(face, base, 0.6f));
    }
    roundBox(c, 1.5f, faceTop + (pressed ? 2 : 0), w - 1.5f, faceBottom, radius, face);
    roundBox(c, 4, faceTop + (pressed ? 4 : 2), w - 4, (faceTop + faceBottom) / 2, radius - 2, top);
    const float tw = letteringWidth(label, scale), th = 7 * scale;
    const float tx = std::round((w - tw) / 2), ty = (faceTop + faceBottom - th) / 2;
    lettering(c, tx, ty + 1, label, scale, 0.62f, mix(face, WHITE, 0.6f));
    lettering(c, tx, ty, label, scale, 0.62f, INK);
}

// ---------------------------------------------------------------- door

// The way out: an arched wooden door standing ajar on a warm light.
void door(Canvas& c) {
    const Rgb frame{128, 76, 36}, wood{192, 118, 54}, panel{168, 100, 44};
    const Rgb light{255, 240, 180}, stone{176, 164, 140};
    auto arch = [&](float x0, float top, Rgb fill) {
        const float r = 35 - x0;
        disc(c, 35, top + r, r, fill);
        rectfill(c.big, px(x0), px(top + r), px(70 - x0) - 1, px(95) - 1, col(fill));
    };
    arch(0, 0, INK);
    arch(1.6f, 1.6f, frame);
    arch(9, 9, INK);
    arch(10.5f, 10.5f, light);
    // The leaf swings toward the viewer on its left hinges, so it looks
    // narrower; ajar() adds a point of the closed leaf where it appears open.
    auto ajar = [](std::vector<float>& xy, float x, float y) {
        xy.push_back(10.5f + (x - 10.5f) * 0.78f);
        xy.push_back(y + 3 * (x - 10.5f) / 49 * (95 - y) / 85);
    };
    std::vector<float> leaf;
    ajar(leaf, 10.5f, 95);
    for (int i = 0; i <= 16; ++i) {
        const float a = PI + PI * static_cast<float>(i) / 16;
        ajar(leaf, 35 + 24.5f * std::cos(a), 35 + 24.5f * std::sin(a));
    }
    ajar(leaf, 59.5f, 95);
    poly(c, leaf, wood);
    leaf.insert(leaf.end(), {leaf[0], leaf[1]});
    stroke(c, leaf, LINE / 2, INK);
    for (float top : {26.0f, 60.0f}) {
        std::vector<float> box;
        ajar(box, 17, top);
        ajar(box, 53, top);
        ajar(box, 53, top + 27);
        ajar(box, 17, top + 27);
        poly(c, box, panel);
        capsule(c, box[0], box[1], box[2], box[3], 0.7f, mix(panel, INK, 0.5f));
    }
    std::vector<float> knob;
    ajar(knob, 55, 57);
    disc(c, knob[0], knob[1], 3.6f, INK);
    ball(c, knob[0], knob[1], 2.8f, Rgb{170, 120, 20}, Rgb{255, 236, 140});
    // The doorstep, lit through the gap.
    roundBox(c, 0, 93.5f, 70, 100, 2, INK);
    roundBox(c, 1.5f, 95, 68.5f, 100, 1.5f, stone);
    poly(c, {49, 95, 59.5f, 95, 66, 99, 51, 99}, mix(stone, light, 0.7f));
}

// ---------------------------------------------------------------- people

constexpr int FIGURE_W = 110;
constexpr int FIGURE_H = 240;
constexpr int WINNER_H = 300;

struct Person {
    Rgb shirt, trousers, hair;
    bool red;   // Red's girl has pigtails and a ring, Blue's boy a cap and a star
    float look; // toward the board: +1 right, -1 left
};

constexpr Person RED_PLAYER{{222, 54, 40}, {70, 76, 120}, {176, 86, 30}, true, 1};
constexpr Person BLUE_PLAYER{{46, 108, 214}, {104, 80, 58}, {64, 44, 34}, false, -1};

enum Mood { CALM, EAGER, CHEERING };

void mouth(Canvas& c, float x, float y, float size) {
    slice(c, x, y, size + 0.8f, size + 0.8f, 0, PI, INK);
    slice(c, x, y + 0.5f, size - 0.6f, size - 1.2f, 0, PI, Rgb{150, 40, 36});
    slice(c, x, y + size - 1.5f, size - 2.5f, 0.4f * size, PI, 2 * PI, Rgb{240, 120, 100});
}

void head(Canvas& c, float x, float y, const Person& p, Mood mood) {
    const float r = 22;
    if (p.red) {
        for (float s : {-1.0f, 1.0f}) {
            shaded(ovalShape(c, x + s * 25, y + 8, 8, 13), p.hair);
            inked(discShape(c, x + s * 21, y - 2, 3), GOLD);
        }
    }
    shaded(discShape(c, x, y, r + 1.5f), p.hair);
    if (!p.red) {
        for (float s : {-1.0f, 1.0f}) {
            inked(discShape(c, x + s * 21.5f, y + 5, 4.5f), SKIN);
        }
    }
    oval(c, x, y + 5, r - 1, r - 4, SKIN);
    for (float i = -2; i <= 2; ++i) {
        disc(c, x + i * 7, y - 11 + std::abs(i) * 1.5f, 6.5f, p.hair);
    }
    if (!p.red) {
        // A cap with its peak toward the board.
        inked(
            [&](float g, float, Rgb f) { slice(c, x, y - 9, r + 2 + g, r - 3 + g, PI, 2 * PI, f); },
            p.shirt);
        inked(ovalShape(c, x + p.look * 16, y - 9, 15, 3.5f), mix(p.shirt, INK, 0.3f));
        disc(c, x, y - 26, 3, WHITE);
    }
    const float look = p.look * 1.5f;
    for (float s : {-1.0f, 1.0f}) {
        oval(c, x + s * 11, y + 11, 4.5f, 2.8f, CHEEK);
        if (mood == CHEERING) {
            arcLine(c, x + s * 8, y + 5, 3.6f, 3.6f, PI * 1.15f, PI * 1.85f, 1.1f, INK);
        } else {
            oval(c, x + s * 8 + look, y + 3, 2.9f, 3.9f, INK);
            disc(c, x + s * 8 + look + 1, y + 1.5f, 1.1f, WHITE);
        }
    }
    if (mood == CALM) {
        arcLine(c, x + look, y + 10, 5, 3.5f, PI * 0.2f, PI * 0.8f, 1.1f, INK);
    } else {
        mouth(c, x + look, y + 10, mood == CHEERING ? 7 : 5.5f);
    }
}

// The jumper, with the mark of the player's tokens on the chest.
void torso(Canvas& c, float x, float top, float bottom, const Person& p) {
    inked(discShape(c, x, top - 3, 5.5f), SKIN);
    shaded(
        [&](float g, float d, Rgb f) {
            const float X = x - d, T = top - d, B = bottom - d;
            poly(c,
                 {X - 17 - g, T + 4 - g, X + 17 + g, T + 4 - g, X + 22 + g, B + g, X - 22 - g,
                  B + g},
                 f);
            disc(c, X - 13, T + 9, 9 + g, f);
            disc(c, X + 13, T + 9, 9 + g, f);
        },
        p.shirt);
    slice(c, x, top + 1, 8, 5, 0, PI, mix(p.shirt, WHITE, 0.6f));
    const Rgb mark = mix(p.shirt, WHITE, 0.75f);
    const float my = top + (bottom - top) * 0.45f;
    if (p.red) {
        disc(c, x, my, 8, mark);
        disc(c, x, my, 4.5f, p.shirt);
    } else {
        star(c, x, my + 0.5f, 9, 0, mark);
    }
}

void arm(Canvas& c, const std::vector<float>& xy, const Person& p) {
    shaded(strokeShape(c, xy, 5.5f), p.shirt);
    const size_t n = xy.size();
    inked(discShape(c, xy[n - 2], xy[n - 1], 5.5f), SKIN);
}

void leg(Canvas& c, float x0, float y0, float x1, float y1, float toward, const Person& p) {
    shaded(strokeShape(c, {x0, y0, x1, y1}, 7), p.trousers);
    shaded(ovalShape(c, x1 + toward * 4, y1 + 6, 10, 5.5f), Rgb{96, 60, 38});
}

void floorShadow(Canvas& c, float x, float y, float rx) {
    oval(c, x, y, rx, 6, mix(c.ground, INK, 0.22f));
}

// Standing, to move: upright in a warm light, one arm high toward the board.
void standing(Canvas& c, const Person& p) {
    const float x = 55, s = p.look;
    glow(c, x, 128, 56, 118, Rgb{255, 251, 222});
    floorShadow(c, x, 226, 34);
    for (float side : {-1.0f, 1.0f}) {
        leg(c, x + side * 9, 150, x + side * 10, 212, side, p);
    }
    arm(c, {x - s * 19, 100, x - s * 27, 128, x - s * 23, 150}, p);
    torso(c, x, 94, 158, p);
    arm(c, {x + s * 19, 100, x + s * 34, 78, x + s * 38, 42}, p);
    head(c, x, 64, p, EAGER);
}

// Seated, waiting: on a stool, hands on the knees, watching the board.
void seated(Canvas& c, const Person& p) {
    const float x = 55;
    const Rgb stool{150, 96, 46};
    floorShadow(c, x, 228, 40);
    for (float side : {-1.0f, 1.0f}) {
        shaded(strokeShape(c, {x + side * 28, 196, x + side * 31, 226}, 3), mix(stool, INK, 0.2f));
    }
    shaded(
        [&](float g, float d, Rgb f) {
            roundBox(c, x - 36 - g - d, 185 - g - d, x + 36 + g - d, 196 + g - d, 3, f);
        },
        stool);
    for (float side : {-1.0f, 1.0f}) {
        leg(c, x + side * 12, 192, x + side * 14, 218, side, p);
        shaded(discShape(c, x + side * 12, 188, 9), p.trousers);
    }
    torso(c, x, 134, 186, p);
    for (float side : {-1.0f, 1.0f}) {
        arm(c, {x + side * 20, 142, x + side * 26, 166, x + side * 14, 185}, p);
    }
    head(c, x, 106, p, CALM);
}

// ---------------------------------------------------------------- Zwockel

constexpr Rgb ZWOCKEL{84, 178, 200};
constexpr Rgb ZWOCKEL_BELLY{210, 240, 228};
constexpr Rgb ZWOCKEL_FEET{244, 150, 50};

// Zwockel: a round, sky-blue little fellow with a tuft, two feelers with
// golden bobbles and orange feet. (x, y) is the middle of his body; the
// feelers end (tipX, tipY) away from the top of his head.
void zwockelBody(Canvas& c, float x, float y, float rx, float ry, float tipX, float tipY) {
    for (float s : {-1.0f, 1.0f}) {
        const float tx = x + s * tipX, ty = y - ry - tipY;
        shaded(strokeShape(c, {x + s * 9, y - ry + 12, x + s * 18, y - ry - 6, tx, ty}, 2.2f),
               ZWOCKEL);
        shaded(discShape(c, tx, ty, 5), GOLD);
        disc(c, tx - 2, ty - 2, 1.5f, WHITE);
    }
    inked(
        [&](float g, float, Rgb f) {
            poly(c,
                 {x - 7, y - ry + 6, x - 4 - g, y - ry - 8 - g, x, y - ry - 1, x + 5,
                  y - ry - 10 - g, x + 6 + g, y - ry + 6},
                 f);
        },
        ZWOCKEL);
    shaded(ovalShape(c, x, y, rx, ry), ZWOCKEL);
    oval(c, x - 1, y + ry * 0.38f, rx * 0.6f, ry * 0.55f, ZWOCKEL_BELLY);
    for (float s : {-1.0f, 1.0f}) {
        oval(c, x + s * 23, y + 3, 5, 3, Rgb{240, 150, 120});
    }
}

void zwockelEyes(Canvas& c, float x, float y, float look) {
    for (float s : {-1.0f, 1.0f}) {
        const float ex = x + s * 12;
        inked(ovalShape(c, ex, y - 12, 9, 11), WHITE);
        disc(c, ex + look * 2.5f, y - 10, 5, INK);
        disc(c, ex + look * 2.5f + 1.5f, y - 12.5f, 1.8f, WHITE);
    }
}

void zwockelGrin(Canvas& c, float x, float y, float size) {
    mouth(c, x, y + 6, size);
    rectfill(c.big, px(x - 6), px(y + 6.5f), px(x - 1.5f), px(y + 10.5f), col(WHITE));
}

// Arms and legs of a Zwockel jumping up, arms high.
void zwockelLimbs(Canvas& c, float x, float y) {
    for (float s : {-1.0f, 1.0f}) {
        shaded(strokeShape(c, {x + s * 14, y + 38, x + s * 17, y + 66}, 5), ZWOCKEL);
        shaded(ovalShape(c, x + s * 21, y + 72, 12, 6), ZWOCKEL_FEET);
        shaded(strokeShape(c, {x + s * 30, y - 4, x + s * 42, y - 26, x + s * 44, y - 52}, 5),
               ZWOCKEL);
        shaded(discShape(c, x + s * 44, y - 55, 6.5f), ZWOCKEL);
    }
}

// Standing, to move: up on his feet, arms high, eyes wide on the board.
void zwockelStanding(Canvas& c) {
    const float x = 55, y = 150;
    glow(c, x, 128, 56, 118, Rgb{255, 251, 222});
    floorShadow(c, x, 226, 34);
    zwockelLimbs(c, x, y);
    zwockelBody(c, x, y, 36, 44, 27, 16);
    zwockelEyes(c, x, y, -1);
    zwockelGrin(c, x, y, 12);
}

// Waiting: sitting on the floor, dozing while the human thinks.
void zwockelWaiting(Canvas& c) {
    const float x = 55, y = 178;
    floorShadow(c, x, 226, 42);
    zwockelBody(c, x, y, 40, 42, 34, -4);
    for (float s : {-1.0f, 1.0f}) {
        shaded(ovalShape(c, x + s * 21, y + 41, 13, 7), ZWOCKEL_FEET);
        shaded(strokeShape(c, {x + s * 36, y - 2, x + s * 30, y + 16, x + s * 14, y + 22}, 5),
               ZWOCKEL);
        arcLine(c, x + s * 12, y - 14, 6.5f, 5, PI * 0.15f, PI * 0.85f, 1.3f, INK);
    }
    arcLine(c, x, y + 2, 6, 4, PI * 0.2f, PI * 0.8f, 1.2f, INK);
    lettering(c, 70, 104, "z", 2, 0.6f, INK);
    lettering(c, 84, 84, "Z", 2.5f, 0.6f, INK);
}

// ---------------------------------------------------------------- winners

// Behind a winner: rays from (x, y) that fade into the window, confetti and
// stars.
void celebration(Canvas& c, float x, float y) {
    const Rgb ray{255, 250, 222};
    const int rays = 16, rings = 16;
    for (int k = rings - 1; k >= 0; --k) {
        const float r = 54 * static_cast<float>(k + 1) / rings;
        for (int i = 0; i < rays; i += 2) {
            const float a0 = 2 * PI * static_cast<float>(i) / rays, a1 = a0 + 2 * PI / rays;
            poly(c,
                 {x, y, x + r * std::cos(a0), y + r * std::sin(a0), x + r * std::cos(a1),
                  y + r * std::sin(a1)},
                 mix(ray, c.ground,
                     std::max(0.0f, static_cast<float>(k + 1) / rings - 0.3f) / 0.7f));
        }
    }
    struct Piece {
        float x, y, turn;
        Rgb colour;
    };
    const Piece confetti[] = {
        {12, 60, 0.5f, {230, 60, 40}},  {30, 48, 2.0f, {50, 110, 220}},
        {88, 52, 1.0f, {60, 170, 70}},  {100, 76, 2.6f, {230, 60, 40}},
        {8, 96, 1.8f, {255, 176, 20}},  {102, 110, 0.3f, {50, 110, 220}},
        {18, 132, 2.9f, {60, 170, 70}}, {96, 140, 1.4f, {255, 176, 20}},
        {42, 24, 1.2f, {230, 60, 40}},  {70, 34, 0.2f, {50, 110, 220}},
        {6, 170, 1.0f, {50, 110, 220}}, {104, 176, 2.2f, {230, 60, 40}},
    };
    for (const Piece& p : confetti) {
        const float dx = 3 * std::cos(p.turn), dy = 3 * std::sin(p.turn);
        capsule(c, p.x - dx, p.y - dy, p.x + dx, p.y + dy, 1.7f, p.colour);
    }
    for (int i = 0; i < 3; ++i) {
        const float sx = 20 + 35 * static_cast<float>(i), sy = i == 1 ? 12 : 24;
        inked([&](float g, float, Rgb f) { star(c, sx, sy, 9 + g * 1.6f, 0, f); }, GOLD);
        disc(c, sx - 2, sy - 2, 1.3f, WHITE);
    }
}

void crown(Canvas& c, float x, float y) {
    inked(
        [&](float g, float, Rgb f) {
            poly(c,
                 {x - 15 - g, y + 8 + g, x - 17 - g, y - 8 - g, x - 8, y, x, y - 13 - g, x + 8, y,
                  x + 17 + g, y - 8 - g, x + 15 + g, y + 8 + g},
                 f);
        },
        GOLD);
    for (float i = -1; i <= 1; ++i) {
        disc(c, x + i * 9, y + 3, i == 0 ? 2.6f : 1.8f, i == 0 ? Rgb{220, 40, 40} : WHITE);
    }
}

// A winner jumps for joy, both arms up, with a crown.
void cheering(Canvas& c, const Person& p) {
    const float x = 55, dy = 58;
    celebration(c, x, 70);
    floorShadow(c, x, 226 + dy, 34);
    for (float side : {-1.0f, 1.0f}) {
        leg(c, x + side * 9, 150 + dy, x + side * 14, 212 + dy, side, p);
    }
    torso(c, x, 94 + dy, 158 + dy, p);
    for (float side : {-1.0f, 1.0f}) {
        arm(c, {x + side * 19, 100 + dy, x + side * 36, 82 + dy, x + side * 42, 46 + dy}, p);
    }
    head(c, x, 64 + dy, p, CHEERING);
    crown(c, x, 33 + dy);
}

void zwockelCheering(Canvas& c) {
    const float x = 55, y = 206;
    celebration(c, x, 140);
    floorShadow(c, x, 286, 34);
    zwockelLimbs(c, x, y);
    zwockelBody(c, x, y, 36, 44, 27, 16);
    for (float s : {-1.0f, 1.0f}) {
        arcLine(c, x + s * 12, y - 8, 6, 6, PI * 1.15f, PI * 1.85f, 1.6f, INK);
    }
    zwockelGrin(c, x, y, 14);
    crown(c, x, y - 50);
}

// ---------------------------------------------------------------- icon

constexpr int ICON_SIZE = 128;

// Zwockel's face on a tile of the window's colour, for the desktop's menus.
void icon(Canvas& c) {
    inked([&](float g, float, Rgb f) { roundBox(c, 4 - g, 4 - g, 124 + g, 124 + g, 22 + g, f); },
          WINDOW);
    const float x = 64, y = 78;
    zwockelBody(c, x, y, 36, 40, 24, 8);
    zwockelEyes(c, x, y, 0);
    zwockelGrin(c, x, y, 12);
}

// XPM, a text format that every desktop reads for icons: two characters per
// colour, in the order the colours first appear; the uncovered corners are
// transparent.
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

} // namespace

int main(int argc, char** argv) {
    const bool iconOnly = argc == 3 && std::string(argv[1]) == "--icon";
    if (argc != 2 && !iconOnly) {
        std::fprintf(stderr, "usage: make_pictures <folder> | make_pictures --icon <file.xpm>\n");
        return EXIT_FAILURE;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "make_pictures: %s\n", allegro_error);
        return EXIT_FAILURE;
    }
    set_color_depth(32);
    if (iconOnly) {
        // The desktop may lie under the corners: they fade towards a mid grey.
        Canvas c = makeCanvas(ICON_SIZE, ICON_SIZE, Rgb{128, 128, 128});
        icon(c);
        saveXpm(argv[2], c);
        return EXIT_SUCCESS;
    }
    const std::string out = argv[1];

    for (int n = 1; n <= 3; ++n) {
        for (bool red : {true, false}) {
            Canvas c = makeCanvas(50, 50, FIELD);
            tokens(c, n, red ? RED_TOKEN : BLUE_TOKEN);
            save(out, std::to_string(n) + (red ? "_plomm_rot" : "_plomm_blau"), c);
        }
    }

    struct Label {
        const char *name, *text;
        int w, h;
        float scale;
        Rgb ground;
    };
    // The OK button lies on the help box, the others on the window.
    const Label labels[] = {
        {"button_training", "Training", BUTTON_W, BUTTON_H, 2, WINDOW},
        {"button_duell", "Duell", BUTTON_W, BUTTON_H, 2, WINDOW},
        {"button_hilfe", "Hilfe", BUTTON_W, BUTTON_H, 2, WINDOW},
        {"button_ok", "OK", 60, 26, 1.5f, HELP_BOX},
    };
    for (const Label& l : labels) {
        for (bool pressed : {false, true}) {
            Canvas c = makeCanvas(l.w, l.h, l.ground);
            button(c, l.text, l.scale, pressed);
            save(out, std::string(l.name) + (pressed ? "_gedr" : ""), c);
        }
    }

    Canvas d = makeCanvas(70, 100, WINDOW);
    door(d);
    save(out, "tuer", d);

    struct Figure {
        const char* name;
        int h;
        void (*draw)(Canvas&);
    };
    const Figure figures[] = {
        {"mini_rot_sitzt", FIGURE_H, [](Canvas& c) { seated(c, RED_PLAYER); }},
        {"mini_rot_steht", FIGURE_H, [](Canvas& c) { standing(c, RED_PLAYER); }},
        {"mini_blau_sitzt", FIGURE_H, [](Canvas& c) { seated(c, BLUE_PLAYER); }},
        {"mini_blau_steht", FIGURE_H, [](Canvas& c) { standing(c, BLUE_PLAYER); }},
        {"zwockel_pause", FIGURE_H, [](Canvas& c) { zwockelWaiting(c); }},
        {"zwockel_steht", FIGURE_H, [](Canvas& c) { zwockelStanding(c); }},
        {"sieger_rot", WINNER_H, [](Canvas& c) { cheering(c, RED_PLAYER); }},
        {"sieger_blau", WINNER_H, [](Canvas& c) { cheering(c, BLUE_PLAYER); }},
        {"sieger_zwockel", WINNER_H, [](Canvas& c) { zwockelCheering(c); }},
    };
    for (const Figure& f : figures) {
        Canvas c = makeCanvas(FIGURE_W, f.h, WINDOW);
        f.draw(c);
        save(out, f.name, c);
    }
    return EXIT_SUCCESS;
}

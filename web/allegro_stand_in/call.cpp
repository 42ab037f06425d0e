/*
 * Gives a recorded drawing call its three uses: comparison with another call, drawing on a
 * surface, and the box of pixels it may change. All of them read the same fields, whose meaning
 * depends on the kind, so a new kind or field has to be considered in fields, draw and reach
 * alike.
 */
#include "call.h"

#include "text.h"

#include <algorithm>
#include <tuple>

namespace web {

namespace {

// The source counts by address and size, not contents: equal calls draw the same only while its
// pixels stay unchanged. The tuple refers into c and must not outlive it.
auto fields(const Call& c) {
    return std::tie(c.kind, c.source.pixels, c.source.w, c.source.h, c.x1, c.y1, c.x2, c.y2, c.w,
                    c.h, c.colour, c.alpha, c.background, c.text);
}

} // namespace

bool operator==(const Call& a, const Call& b) {
    return fields(a) == fields(b);
}

bool operator!=(const Call& a, const Call& b) {
    return !(a == b);
}

void draw(Surface target, const Call& c) {
    switch (c.kind) {
    case Call::Kind::Fill:
        fill(target, c.colour);
        break;
    case Call::Kind::FillRect:
        fillRect(target, c.x1, c.y1, c.x2, c.y2, c.colour);
        break;
    case Call::Kind::OutlineRect:
        outlineRect(target, c.x1, c.y1, c.x2, c.y2, c.colour);
        break;
    case Call::Kind::Copy:
        copy(c.source, target, c.x1, c.y1, c.x2, c.y2, c.w, c.h);
        break;
    case Call::Kind::Masked:
        drawMasked(target, c.source, c.x1, c.y1);
        break;
    case Call::Kind::Lit:
        drawLit(target, c.source, c.x1, c.y1, c.colour, c.alpha);
        break;
    case Call::Kind::Text:
        drawText(target, c.x1, c.y1, c.colour, c.background, c.text.c_str());
        break;
    }
}

bool Box::empty() const {
    return x0 >= x1 || y0 >= y1;
}

void Box::add(const Box& other) {
    if (other.empty()) {
        return;
    }
    // Otherwise the zeros of a fresh box would count as a corner: adding [5, 8) would give [0, 8).
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

Box reach(Surface target, const Call& c) {
    Box box{0, 0, target.w, target.h};
    switch (c.kind) {
    case Call::Kind::Fill:
        return box;
    case Call::Kind::FillRect:
    case Call::Kind::OutlineRect:
        // The corners are inclusive, the box half-open: x1 = 7 and x2 = 3 give [3, 8).
        box = Box{std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2) + 1,
                  std::max(c.y1, c.y2) + 1};
        break;
    case Call::Kind::Copy:
        box = Box{c.x2, c.y2, c.x2 + c.w, c.y2 + c.h};
        break;
    case Call::Kind::Masked:
    case Call::Kind::Lit:
        box = Box{c.x1, c.y1, c.x1 + c.source.w, c.y1 + c.source.h};
        break;
    case Call::Kind::Text:
        box =
            Box{c.x1, c.y1, c.x1 + GLYPH_SIZE * static_cast<int>(c.text.size()), c.y1 + GLYPH_SIZE};
        break;
    }
    // Wholly off the target the ends cross, which empty() reports: columns 12 to 15 on a width of
    // 10 give [12, 10).
    return Box{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, target.w),
               std::min(box.y1, target.h)};
}

} // namespace web

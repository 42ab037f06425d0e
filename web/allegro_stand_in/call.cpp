#include "call.h"

#include "text.h"

#include <tuple>

namespace web {

namespace {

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

} // namespace web

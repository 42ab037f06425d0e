// The pictures of a field holding one, two or three tokens of a side.

#include "tools/pictures/tokens.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/shapes.h"

namespace {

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

} // namespace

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

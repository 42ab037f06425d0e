// The pictures of the buttons, normal and pressed.

#include "tools/pictures/buttons.h"

#include "tools/pictures/colours.h"
#include "tools/pictures/lettering.h"
#include "tools/pictures/shapes.h"

#include <cmath>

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

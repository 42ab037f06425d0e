// The picture of the way out.

#include "tools/pictures/door.h"

#include "tools/pictures/shapes.h"

#include <cmath>
#include <vector>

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

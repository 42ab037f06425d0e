#pragma once

#include "drawing.h"

#include <cstdint>
#include <string>

namespace web {

// One drawing function with its arguments, kept to be drawn later and to be
// compared with the calls that drew the frame shown last.
struct Call {
    enum class Kind { Fill, FillRect, OutlineRect, Copy, Masked, Lit, Text };
    explicit Call(Kind kind) : kind(kind) {}

    Kind kind;
    // The surface read by Copy, Masked and Lit.
    Surface source{nullptr, 0, 0};
    // The corners of FillRect and OutlineRect; Copy's source and target
    // corners; where Masked, Lit and Text draw.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Copy's size.
    int w = 0, h = 0;
    // The colour of fills and text; the light of Lit.
    std::uint32_t colour = 0;
    // Lit's alpha.
    int alpha = 0;
    // Text's background, -1 for none.
    int background = 0;
    std::string text;
};

bool operator==(const Call& a, const Call& b);
bool operator!=(const Call& a, const Call& b);

void draw(Surface target, const Call& call);

// The pixels [x0, x1) x [y0, y1) of a surface.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const;
    // Grows to hold the other box too.
    void add(const Box& other);
};

// The pixels of the target that the call may change.
Box reach(Surface target, const Call& call);

} // namespace web

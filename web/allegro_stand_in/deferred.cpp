#include "deferred.h"

#include <algorithm>
#include <vector>

namespace web {

namespace {

// The bitmap whose calls wait, all since it was last filled whole.
Surface waitingOn{nullptr, 0, 0};
std::vector<Call> waiting;

// The calls, from a fill, whose result the screen shows; empty when unknown.
std::vector<Call> shown;

bool readsFrom(const std::vector<Call>& calls, const std::uint32_t* pixels) {
    return std::any_of(calls.begin(), calls.end(),
                       [pixels](const Call& call) { return call.source.pixels == pixels; });
}

// Where the frames that the calls draw, each from a fill, may differ. A
// pixel that no differing call reaches is drawn by equal calls in the same
// order in both.
Box differences(Surface target, const std::vector<Call>& before, const std::vector<Call>& now) {
    Box box;
    for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
        if (i < before.size() && i < now.size() && before[i] == now[i]) {
            continue;
        }
        if (i < before.size()) {
            box.add(reach(target, before[i]));
        }
        if (i < now.size()) {
            box.add(reach(target, now[i]));
        }
    }
    return box;
}

void drawWaiting() {
    if (!waitingOn.pixels) {
        return;
    }
    for (const Call& call : waiting) {
        draw(waitingOn, call);
    }
    waitingOn = Surface{nullptr, 0, 0};
    waiting.clear();
}

void forgetShownFrame() {
    shown.clear();
}

} // namespace

void beforePixelsChange() {
    drawWaiting();
    forgetShownFrame();
}

void drawOrKeep(Surface target, const Call& call) {
    if (call.kind == Call::Kind::Fill) {
        if (readsFrom(shown, target.pixels)) {
            forgetShownFrame();
        }
        if (target.pixels != waitingOn.pixels) {
            drawWaiting();
            waitingOn = target;
        }
        // The fill covers all that waited.
        waiting.clear();
    }
    if (target.pixels == waitingOn.pixels) {
        waiting.push_back(call);
        return;
    }
    // The call may read what waits.
    beforePixelsChange();
    draw(target, call);
}

void drawOnScreen(Surface screen, const Call& call) {
    beforePixelsChange();
    draw(screen, call);
}

Box showWhole(Surface source, Surface screen) {
    // Only a bitmap whose calls wait is known by them.
    const bool known = source.pixels == waitingOn.pixels;
    const Box changed = known && !shown.empty() ? differences(screen, shown, waiting)
                                                : Box{0, 0, screen.w, screen.h};
    if (changed.empty()) {
        return changed;
    }
    std::vector<Call> calls;
    // A frame that reads the screen reads the one it replaces: the same
    // calls may draw another frame next time.
    if (known && !readsFrom(waiting, screen.pixels)) {
        calls = waiting;
    }
    Call copy{Call::Kind::Copy};
    copy.source = source;
    copy.w = source.w;
    copy.h = source.h;
    drawOnScreen(screen, copy);
    shown = std::move(calls);
    return changed;
}

} // namespace web

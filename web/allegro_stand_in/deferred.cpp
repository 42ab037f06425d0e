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

} // namespace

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
    drawWaiting();
    forgetShownFrame();
    draw(target, call);
}

void drawOnScreen(Surface screen, const Call& call) {
    drawWaiting();
    forgetShownFrame();
    draw(screen, call);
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

bool showWhole(Surface source, Surface screen) {
    // Only a bitmap whose calls wait is known by them.
    const bool known = source.pixels == waitingOn.pixels;
    if (known && !shown.empty() && waiting == shown) {
        return false;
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
    return true;
}

} // namespace web

#include "deferred.h"

#include <algorithm>
#include <vector>

namespace web {

namespace {

// The bitmap whose calls wait, all since it was last filled whole.
webdraw::Surface waitingOn{nullptr, 0, 0};
std::vector<webdraw::Call> waiting;

// The calls, from a fill, whose result the screen shows; empty when unknown.
std::vector<webdraw::Call> shown;

bool readsFrom(const std::vector<webdraw::Call>& calls, const std::uint32_t* pixels) {
    return std::any_of(calls.begin(), calls.end(), [pixels](const webdraw::Call& call) {
        return call.source.pixels == pixels;
    });
}

} // namespace

void draw(webdraw::Surface target, const webdraw::Call& call) {
    if (call.kind == webdraw::Call::Kind::Fill) {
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
    webdraw::draw(target, call);
}

void drawOnScreen(webdraw::Surface screen, const webdraw::Call& call) {
    drawWaiting();
    forgetShownFrame();
    webdraw::draw(screen, call);
}

void drawWaiting() {
    if (!waitingOn.pixels) {
        return;
    }
    for (const webdraw::Call& call : waiting) {
        webdraw::draw(waitingOn, call);
    }
    waitingOn = webdraw::Surface{nullptr, 0, 0};
    waiting.clear();
}

void forgetShownFrame() {
    shown.clear();
}

bool showWhole(webdraw::Surface source, webdraw::Surface screen) {
    // Only a bitmap whose calls wait is known by them.
    const bool known = source.pixels == waitingOn.pixels;
    if (known && !shown.empty() && waiting == shown) {
        return false;
    }
    std::vector<webdraw::Call> calls;
    // A frame that reads the screen reads the one it replaces: the same
    // calls may draw another frame next time.
    if (known && !readsFrom(waiting, screen.pixels)) {
        calls = waiting;
    }
    webdraw::Call copy{webdraw::Call::Kind::Copy};
    copy.source = source;
    copy.w = source.w;
    copy.h = source.h;
    drawOnScreen(screen, copy);
    shown = std::move(calls);
    return true;
}

} // namespace web

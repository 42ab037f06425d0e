#include "deferred.h"

#include "browser.h"

#include <algorithm>
#include <vector>

namespace {

// The bitmap whose calls wait, all since it was last filled whole.
BITMAP* waitingOn = nullptr;
std::vector<webdraw::Call> waiting;

// The calls, from a fill, whose result the screen shows; empty when unknown.
std::vector<webdraw::Call> shown;

webdraw::Surface surface(BITMAP* bitmap) {
    return webdraw::Surface{bitmap->pixels.get(), bitmap->w, bitmap->h};
}

bool readsFrom(const std::vector<webdraw::Call>& calls, const BITMAP* bitmap) {
    return std::any_of(calls.begin(), calls.end(), [bitmap](const webdraw::Call& call) {
        return call.source.pixels == bitmap->pixels.get();
    });
}

} // namespace

void draw(BITMAP* target, const webdraw::Call& call) {
    // The screen's pixels are shown as soon as they are drawn.
    if (call.kind == webdraw::Call::Kind::Fill && target != screen) {
        if (readsFrom(shown, target)) {
            forgetShownFrame();
        }
        if (target != waitingOn) {
            drawWaiting();
            waitingOn = target;
        }
        // The fill covers all that waited.
        waiting.clear();
    }
    if (target == waitingOn) {
        waiting.push_back(call);
        return;
    }
    // The call may read what waits.
    drawWaiting();
    forgetShownFrame();
    webdraw::draw(surface(target), call);
}

void drawWaiting() {
    if (!waitingOn) {
        return;
    }
    for (const webdraw::Call& call : waiting) {
        webdraw::draw(surface(waitingOn), call);
    }
    waitingOn = nullptr;
    waiting.clear();
}

void forgetShownFrame() {
    shown.clear();
}

void showWhole(BITMAP* source) {
    // Only a bitmap whose calls wait is known by them.
    const bool known = source == waitingOn;
    if (known && !shown.empty() && waiting == shown) {
        return;
    }
    std::vector<webdraw::Call> calls;
    if (known) {
        calls = waiting;
    }
    webdraw::Call copy{webdraw::Call::Kind::Copy};
    copy.source = surface(source);
    copy.w = source->w;
    copy.h = source->h;
    draw(screen, copy);
    presentScreen(*screen);
    shown = std::move(calls);
}

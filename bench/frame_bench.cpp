// One frame's work: the game's step and all drawing into the back buffer,
// without showing it and without the pause. A frame may take 50 ms in all;
// 500 us are 1 % of that.
#include "positions.h"
#include "testkit/headless_game.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Frame_StartScreen(benchmark::State& state) {
    HeadlessGame g;
    for (auto _ : state) {
        g.frameUp();
    }
}
BENCHMARK(BM_Frame_StartScreen)->Unit(benchmark::kMicrosecond);

// Red drops a token into the middle of a crowded board in a training game;
// every frame measured runs one sweep of the chain reaction that follows,
// started from the same point, the third sweep.
void BM_Frame_ChainReaction(benchmark::State& state) {
    HeadlessGame g;
    g.click(g.trainingX(), g.rowY());
    crowd(g.board);
    g.clickField(4, 4);
    g.frameUp();
    const Board board = g.board;
    const GameFlow flow = g.game.flow;
    if (flow.gameState != STATE_BURST || currentPlayer != RED) {
        state.SkipWithError("the chain reaction has ended before the measured frames");
    }
    for (auto _ : state) {
        g.board = board;
        g.game.flow = flow;
        g.frameUp();
    }
    if (g.game.flow.gameState != STATE_BURST) {
        state.SkipWithError("the measured frame ended the chain reaction");
    }
}
BENCHMARK(BM_Frame_ChainReaction)->Unit(benchmark::kMicrosecond);

void BM_Frame_HelpOpen(benchmark::State& state) {
    HeadlessGame g;
    g.click(g.helpX(), g.rowY());
    if (!g.game.flow.helpOpen) {
        state.SkipWithError("the help box did not open");
    }
    for (auto _ : state) {
        g.frameUp();
    }
}
BENCHMARK(BM_Frame_HelpOpen)->Unit(benchmark::kMicrosecond);

} // namespace

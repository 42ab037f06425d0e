// Whole training games per second: random legal Red against Zwockel,
// headless, without frames.
#include "ai/random_generator.h"
#include "testkit/headless.h"
#include "testkit/training_game.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TrainingGames(benchmark::State& state) {
    startHeadless();
    Board board;
    ComputerPlayer zwockel(board);
    std::mt19937 red(1);
    randomGenerator.seed(4357);
    long moves = 0;
    for (auto _ : state) {
        moves += playTrainingGame(board, zwockel, red);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrainingGames)->Unit(benchmark::kMicrosecond);

} // namespace

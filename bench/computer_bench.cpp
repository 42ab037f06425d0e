// Zwockel's move: choosing the level and the field, as the game flow asks for
// it once per computer turn.
#include "ai/random_generator.h"
#include "positions.h"
#include "testkit/headless.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void move(ComputerPlayer& computer) {
    computer.chooseLevel();
    computer.chooseMove();
    benchmark::DoNotOptimize(computer.column());
}

struct Zwockel {
    // Allegro must run before the board loads its pictures.
    bool started = (startHeadless(), true);
    Board board;
    ComputerPlayer computer{board};
};

// Positions from seeded games, first met with this many tokens: one for
// each level.
void BM_Zwockel_Typical(benchmark::State& state) {
    Zwockel z;
    z.board = positionBeforeZwockel(z.board, z.computer, state.range(0));
    z.computer.chooseLevel();
    state.SetLabel("level " + std::to_string(z.computer.currentLevel()));
    for (auto _ : state) {
        move(z.computer);
    }
}
BENCHMARK(BM_Zwockel_Typical)->Arg(10)->Arg(40)->Arg(70)->Unit(benchmark::kMicrosecond);

// How many numbers the shared source has handed out since it stood at
// `before`, up to `limit`; limit + 1 when more.
int drawsSince(RandomGenerator before, int limit) {
    for (int draws = 0; draws <= limit; ++draws) {
        RandomGenerator now = randomGenerator;
        RandomGenerator then = before;
        if (now.next() == then.next() && now.next() == then.next()) {
            return draws;
        }
        before.next();
    }
    return limit + 1;
}

// Each move by a Zwockel that has not played yet, as on its first move, with
// (0, 0) as its last field. The random draws of one move first show that
// every scan of its level fails.
void worstCase(benchmark::State& state, Board& board, int draws) {
    {
        ComputerPlayer computer(board);
        const RandomGenerator before = randomGenerator;
        move(computer);
        if (drawsSince(before, draws) != draws) {
            state.SkipWithError("a scan found a field");
        }
        state.SetLabel("level " + std::to_string(computer.currentLevel()));
    }
    for (auto _ : state) {
        ComputerPlayer computer(board);
        move(computer);
    }
}

// Every field Blue's, with as many tokens as `count` gives it.
template <typename Count> void allBlue(Board& board, Count count) {
    board.reset();
    for (int column = 0; column < BOARD_CELLS; ++column) {
        for (int row = 0; row < BOARD_CELLS; ++row) {
            Cell& cell = board.cellAt(column, row);
            cell.owner = BLUE;
            cell.count = count(column, cell);
        }
    }
}

// Level 1 with every field Blue's: each field rates 40, so each of the 81
// scans evaluates every field from its corner on and finds none.
void BM_Zwockel_WorstLevel1(benchmark::State& state) {
    Zwockel z;
    allBlue(z.board, [](int column, const Cell&) { return column < 5 ? 1 : 0; });
    worstCase(state, z.board, 162);
}
BENCHMARK(BM_Zwockel_WorstLevel1)->Unit(benchmark::kMicrosecond);

// Level 2 where the search fails and the field Zwockel played last, (0, 0),
// is Red's now: it falls back to 81 failing scans of level 1, then to level
// 0. Blue holds every field but five, each one token short; Red holds (0, 0)
// with one token and four empty fields around it, (0, 1), (1, 0), (1, 2) and
// (2, 1), so that every Blue field rates 35 or 40.
void BM_Zwockel_WorstLevel2(benchmark::State& state) {
    Zwockel z;
    allBlue(z.board, [](int, const Cell& cell) { return cell.capacity - 1; });
    const int red[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 1}};
    for (const auto& field : red) {
        Cell& cell = z.board.cellAt(field[0], field[1]);
        cell.owner = RED;
        cell.count = 0;
    }
    z.board.cellAt(0, 0).count = 1;
    // 81 scans of level 1 draw two numbers each, then level 0 draws one.
    worstCase(state, z.board, 163);
}
BENCHMARK(BM_Zwockel_WorstLevel2)->Unit(benchmark::kMicrosecond);

} // namespace

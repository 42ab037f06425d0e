#include "ai/random_generator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Outputs of the published MT19937 reference generator, seeded through its
// 2002 routine, computed apart from this code.
std::vector<std::uint32_t> outputs(RandomGenerator& generator, int count) {
    std::vector<std::uint32_t> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(generator.next());
    }
    return result;
}

TEST(RandomGenerator, DefaultSeedGivesTheKnownSequence) {
    RandomGenerator generator;
    const std::vector<std::uint32_t> sequence = outputs(generator, 1000);
    EXPECT_EQ(sequence[0], 4293858116u);
    EXPECT_EQ(sequence[1], 699692587u);
    EXPECT_EQ(sequence[2], 1213834231u);
    EXPECT_EQ(sequence[3], 4068197670u);
    EXPECT_EQ(sequence[4], 994957275u);
    // The first outputs after the state vector is regenerated a second time.
    EXPECT_EQ(sequence[624], 1036075878u);
    EXPECT_EQ(sequence[625], 674774742u);
    EXPECT_EQ(sequence[999], 1186927261u);
}

TEST(RandomGenerator, TheSharedSourceStartsWithTheDefaultSeed) {
    EXPECT_EQ(randomGenerator.next(), 4293858116u);
    EXPECT_EQ(randomGenerator.next(), 699692587u);
}

// The seed given, to the constructor or later, decides the whole sequence.
TEST(RandomGenerator, TheSeedGivenDecidesTheSequence) {
    RandomGenerator byDefault;
    RandomGenerator seeded(4357);
    EXPECT_EQ(outputs(byDefault, 700), outputs(seeded, 700));

    RandomGenerator reseeded(1);
    reseeded.next();
    reseeded.seed(4357);
    RandomGenerator fresh;
    EXPECT_EQ(outputs(reseeded, 700), outputs(fresh, 700));

    RandomGenerator one(1);
    RandomGenerator otherOne(4357);
    otherOne.seed(1);
    const std::vector<std::uint32_t> fromOne = outputs(one, 700);
    EXPECT_EQ(fromOne, outputs(otherOne, 700));
    RandomGenerator again;
    EXPECT_NE(fromOne, outputs(again, 700));
}

TEST(RandomGenerator, FirstDrawsOfTheDefaultSeedAreTheLargest) {
    RandomGenerator forForty;
    EXPECT_EQ(forForty.randomInt(40), 39);
    RandomGenerator forFour;
    EXPECT_EQ(forFour.randomInt(4), 3);
}

TEST(RandomGenerator, RealsAreOutputsDividedByTheLargestOutput) {
    struct Case {
        std::uint32_t output;
        double real;
    };
    const Case cases[] = {
        {0u, 0.0},
        {4294967295u, 1.0},
        {2147483648u, 0.5000000001164153},
        {4294967294u, 0.9999999997671694},
        // Multiplying by the reciprocal would give 0.0008447200527518801.
        {3628045u, 0.0008447200527518802},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outputToReal(c.output), c.real) << c.output;
    }
}

TEST(RandomGenerator, WholeNumbersTruncateAndIncludeN) {
    struct Case {
        std::uint32_t output;
        int n;
        int expected;
    };
    const Case cases[] = {
        {0u, 40, 0},           {0u, 4, 0},          {4294967295u, 40, 40}, {4294967295u, 4, 4},
        {4294967294u, 40, 39}, {4294967294u, 4, 3}, {107374182u, 40, 0},   {107374183u, 40, 1},
        {1073741823u, 4, 0},   {1073741824u, 4, 1}, {2147483648u, 40, 20}, {4294967295u, 0, 0},
        {123456789u, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outputToInt(c.output, c.n), c.expected) << c.output << " " << c.n;
    }
}

// Each draw takes exactly one output of the known sequence, a draw of 0
// too: after 999 draws the next output is the 1000th.
TEST(RandomGenerator, EachDrawTakesOneOutput) {
    RandomGenerator drawing;
    EXPECT_EQ(drawing.randomInt(40), 39);               // from 4293858116
    EXPECT_EQ(drawing.randomInt(4), 0);                 // from 699692587
    EXPECT_EQ(drawing.nextReal(), 0.28261780535863196); // from 1213834231
    EXPECT_EQ(drawing.randomInt(0), 0);                 // from 4068197670
    EXPECT_EQ(drawing.next(), 994957275u);
    for (int output = 5; output < 999; output += 2) {
        drawing.randomInt(40);
        drawing.nextReal();
    }
    EXPECT_EQ(drawing.next(), 1186927261u);
}

} // namespace

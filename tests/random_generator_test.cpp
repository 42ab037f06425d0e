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

TEST(RandomGenerator, OtherSeedsFollowTheSameRecurrence) {
    RandomGenerator generator(5489);
    const std::vector<std::uint32_t> sequence = outputs(generator, 10000);
    EXPECT_EQ(sequence[0], 3499211612u);
    EXPECT_EQ(sequence[9999], 4123659995u);
}

TEST(RandomGenerator, EqualSeedsGiveEqualSequences) {
    RandomGenerator byDefault;
    RandomGenerator seeded(4357);
    EXPECT_EQ(outputs(byDefault, 700), outputs(seeded, 700));

    RandomGenerator reseeded(1);
    reseeded.next();
    reseeded.seed(4357);
    RandomGenerator fresh;
    EXPECT_EQ(outputs(reseeded, 700), outputs(fresh, 700));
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

// Each draw takes exactly one output, mapped as the tests above pin down.
TEST(RandomGenerator, DrawsFollowTheOutputs) {
    RandomGenerator drawing;
    RandomGenerator reference;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(drawing.randomInt(40), outputToInt(reference.next(), 40)) << "draw " << i;
        ASSERT_EQ(drawing.randomInt(4), outputToInt(reference.next(), 4)) << "draw " << i;
        ASSERT_EQ(drawing.nextReal(), outputToReal(reference.next())) << "draw " << i;
    }
    EXPECT_EQ(drawing.randomInt(0), 0);
    reference.next(); // a draw of 0 takes an output too
    EXPECT_EQ(drawing.next(), reference.next());
}

} // namespace

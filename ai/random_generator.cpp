#include "ai/random_generator.h"

RandomGenerator randomGenerator;

RandomGenerator::RandomGenerator() : RandomGenerator(4357) {}

RandomGenerator::RandomGenerator(std::uint32_t seed) : engine(seed) {}

void RandomGenerator::seed(std::uint32_t seed) {
    engine.seed(seed);
}

std::uint32_t RandomGenerator::next() {
    return static_cast<std::uint32_t>(engine());
}

double RandomGenerator::nextReal() {
    return outputToReal(next());
}

int RandomGenerator::randomInt(int n) {
    return outputToInt(next(), n);
}

double outputToReal(std::uint32_t output) {
    // A division, not a multiplication by the reciprocal: the two differ in
    // the last bit for some outputs.
    return output / 4294967295.0;
}

int outputToInt(std::uint32_t output, int n) {
    return static_cast<int>(outputToReal(output) * n);
}

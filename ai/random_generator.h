#pragma once

#include <cstdint>
#include <random>

// The MT19937 source of Zwockel's random numbers.
class RandomGenerator {
  public:
    RandomGenerator(); // seeded with 4357
    explicit RandomGenerator(std::uint32_t seed);

    void seed(std::uint32_t seed);
    std::uint32_t next();
    double nextReal();    // in [0, 1], both ends included
    int randomInt(int n); // in 0..n, n included

  private:
    std::mt19937 engine;
};

// How one 32-bit output becomes a real and a whole number. Both ends are
// included: the largest output gives exactly 1.0 and n.
double outputToReal(std::uint32_t output);
int outputToInt(std::uint32_t output, int n);

// The one source of the whole run, seeded before main begins and never again.
extern RandomGenerator randomGenerator;

#pragma once

#include "testkit/headless_game.h"

#include <gtest/gtest.h>

// A test of a whole game run headlessly, fresh for each test.
class GameTest : public ::testing::Test, public HeadlessGame {};

/*
 * Gives each test its own headless game and leaves Esc released afterwards.
 */
#pragma once

#include "tests/headless_game.h"

#include <gtest/gtest.h>

class GameTest : public ::testing::Test, public HeadlessGame {
  public:
    ~GameTest() override { key[KEY_ESC] = 0; }
};

#pragma once

// The effect board as a test fixture.

#include <gtest/gtest.h>

#include "EffectBoard.h"

namespace slidefall {

class EffectFixture : public ::testing::Test, public EffectBoard {};

}  // namespace slidefall

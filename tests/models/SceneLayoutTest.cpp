/*
 * Checks the lookup of scene layouts by version name, which matches the exact text. For an unknown
 * name FindSceneLayout returns null and SceneLayoutOf throws; for a known one both give the same
 * object.
 */
#include "models/SceneLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace slidefall {
namespace {

TEST(SceneLayoutTest, EachSceneVersionHasItsLayoutAndNoOtherNameHasOne) {
    for (const char* version : {"1", "2", "3"}) {
        const SceneLayout* layout = FindSceneLayout(version);
        ASSERT_NE(layout, nullptr) << version;
        EXPECT_EQ(layout->version, version);
        EXPECT_EQ(&SceneLayoutOf(version), layout);
    }
    for (const char* version : {"", "0", "4", "03", "3 ", "three"}) {
        EXPECT_EQ(FindSceneLayout(version), nullptr) << '"' << version << '"';
        EXPECT_THROW(SceneLayoutOf(version), std::invalid_argument) << '"' << version << '"';
    }
}

}  // namespace
}  // namespace slidefall

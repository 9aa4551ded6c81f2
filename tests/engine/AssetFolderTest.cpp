/*
 * Checks where the asset folder is found and how plain resource names become files in it. Each
 * test builds a small tree in a temporary folder, then asks for names without an extension and
 * compares the paths that come back. A name that finds nothing is answered with an empty path, or
 * with no value for data tables, and not with an error.
 */
#include "engine/AssetFolder.h"

#include <gtest/gtest.h>

#include "TempAssets.h"

namespace slidefall {
namespace {

// The environment's folder is used as it stands, even when empty, with no "assets" added to it.
// The marker makes the other folder a real candidate, so the choice is between two that exist.
TEST(AssetFolderTest, EnvironmentFolderWinsOverTheExecutablesFolder) {
    TempAssets env;
    TempAssets tree;
    tree.Write("assets/marker", "x");
    auto located = AssetFolder::Locate(env.Root().string().c_str(), tree.Root() / "bin");
    ASSERT_TRUE(located.has_value());
    EXPECT_EQ(located->Root(), env.Root());
}

// A wrong setting must not fall back to the assets folder that lies right beside it.
TEST(AssetFolderTest, EnvironmentNamingNoFolderFindsNothing) {
    TempAssets tree;
    tree.Write("assets/marker", "x");
    EXPECT_FALSE(AssetFolder::Locate((tree.Root() / "nowhere").string().c_str(), tree.Root()));
}

// The search climbs from build/src/app through its parents until one of them holds "assets".
TEST(AssetFolderTest, FindsTheAssetsFolderAboveABuildTree) {
    TempAssets tree;
    tree.Write("assets/Images3/a.svg", "<svg/>");
    tree.Write("build/src/app/slidefall", "");
    auto located = AssetFolder::Locate(nullptr, tree.Root() / "build/src/app");
    ASSERT_TRUE(located.has_value());
    EXPECT_EQ(located->Root(), tree.Root() / "assets");
}

// ice_1 exists in both formats and gives the SVG, ice_2 only as PNG, and ice_3 in neither.
TEST(AssetFolderTest, ImageResourcesPreferSvgThenPng) {
    TempAssets assets;
    assets.Write("Images3/Eff/BlockIce/ice_1.svg", "<svg/>");
    assets.Write("Images3/Eff/BlockIce/ice_1.png", "png");
    assets.Write("Images3/Eff/BlockIce/ice_2.png", "png");
    const AssetFolder folder(assets.Root());
    EXPECT_EQ(folder.ImageFile("Images3/Eff/BlockIce/ice_1"),
              assets.Root() / "Images3/Eff/BlockIce/ice_1.svg");
    EXPECT_EQ(folder.ImageFile("Images3/Eff/BlockIce/ice_2"),
              assets.Root() / "Images3/Eff/BlockIce/ice_2.png");
    EXPECT_TRUE(folder.ImageFile("Images3/Eff/BlockIce/ice_3").empty());
}

// ice_1 has two files but is one name. The list is compared in order, and Block comes before Eff
// although it was written later. The text file and the sound are left out.
TEST(AssetFolderTest, ImageNamesListEveryPictureOnceWithoutExtension) {
    TempAssets assets;
    assets.Write("Images3/Eff/BlockIce/ice_1.svg", "<svg/>");
    assets.Write("Images3/Eff/BlockIce/ice_1.png", "png");
    assets.Write("Images3/Block/block_1_1.svg", "<svg/>");
    assets.Write("Images3/notes.txt", "not a picture");
    assets.Write("Audio/clear_1.wav", "wav");
    const AssetFolder folder(assets.Root());
    EXPECT_EQ(folder.ImageNames(),
              (std::vector<std::string>{"Images3/Block/block_1_1", "Images3/Eff/BlockIce/ice_1"}));
}

// secret.png really exists one level above the asset folder, so a name that was simply joined to
// the root would find it. The absolute path is tried too, because joining one to a folder with
// std::filesystem drops the folder.
TEST(AssetFolderTest, NamesLeavingTheAssetFolderAreNotResources) {
    TempAssets outside;
    outside.Write("secret.png", "png");
    outside.Write("assets/Images3/ok.png", "png");
    const AssetFolder folder(outside.Root() / "assets");
    EXPECT_FALSE(folder.ImageFile("Images3/ok").empty());
    for (const std::string& name : {std::string("../secret"), std::string("Images3/../../secret"),
                                    (outside.Root() / "secret").string(), std::string()}) {
        EXPECT_TRUE(folder.ImageFile(name).empty()) << name;
    }
}

// The caller gives no extension, so a sound can change between WAV and Ogg without its name
// changing.
TEST(AssetFolderTest, SoundsAreFoundByNameUnderAudio) {
    TempAssets assets;
    assets.Write("Audio/clear_1.wav", "RIFF");
    assets.Write("Audio/bg.ogg", "OggS");
    const AssetFolder folder(assets.Root());
    EXPECT_EQ(folder.AudioFile("clear_1"), assets.Root() / "Audio/clear_1.wav");
    EXPECT_EQ(folder.AudioFile("bg"), assets.Root() / "Audio/bg.ogg");
    EXPECT_TRUE(folder.AudioFile("wind").empty());
}

}  // namespace
}  // namespace slidefall

// The text comes back unparsed. "../secret" would lead from Data to a file that exists, so it must
// be refused for its name. This test stands outside the namespace, hence the qualified
// AssetFolder.
TEST(AssetFolderTest, DataTablesAreReadByNameUnderDataOnly) {
    TempAssets assets;
    assets.Write("Data/data_achievement_comboNumber.json", R"({"data": []})");
    assets.Write("secret.json", "{}");
    const slidefall::AssetFolder folder(assets.Root());
    EXPECT_EQ(folder.ReadDataTable("data_achievement_comboNumber"), R"({"data": []})");
    EXPECT_EQ(folder.ReadDataTable("data_achievement_iceNumber"), std::nullopt);
    EXPECT_EQ(folder.ReadDataTable("../secret"), std::nullopt);
    EXPECT_EQ(folder.ReadDataTable(""), std::nullopt);
}

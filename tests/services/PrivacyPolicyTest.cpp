/*
 * Checks which addresses the privacy policy passes on to the platform and how its address is read
 * from a JSON file. Opening is tested against a headless platform that records the opened
 * addresses, loading against small files written to a temporary folder. In both, a refusal has to
 * leave a reason in the log.
 */
#include "services/PrivacyPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/HeadlessPlatformServices.h"
#include "engine/Log.h"

namespace slidefall {
namespace {

bool Logged(const MemoryLogger& log, const std::string& part) {
    for (const auto& line : log.lines) {
        if (line.message.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(PrivacyPolicyTest, OnlyAnHttpsAddressIsHandedToTheBrowser) {
    struct Case {
        const char* address;
        bool opened;
        const char* logged;  // part of the reason, when not opened
    };
    const Case cases[] = {
        {"https://slidefall.example/privacy", true, ""},
        {"", false, "no address"},
        {"http://slidefall.example/privacy", false, "not an https:// address"},
        {"file:///etc/passwd", false, "not an https:// address"},
        {"javascript:alert(1)", false, "not an https:// address"},
        {"https://", false, "not an https:// address"},
        {"HTTPS://slidefall.example", true, ""},
    };
    for (const Case& c : cases) {
        // A new platform and log for each row keep the counts and reasons of one address out of
        // the next.
        HeadlessPlatformServices platform(540, 960);
        MemoryLogger log;
        EXPECT_EQ(PrivacyPolicy(c.address).Open(platform, log), c.opened) << c.address;
        EXPECT_EQ(platform.OpenedUrls().size(), c.opened ? 1u : 0u) << c.address;
        if (!c.opened) {
            EXPECT_TRUE(Logged(log, c.logged)) << c.address;
        }
    }
}

TEST(PrivacyPolicyTest, TheAddressComesFromTheDataFileAndABadFileGivesNone) {
    const auto folder = std::filesystem::temp_directory_path() / "slidefall-privacy-test";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* address;
    };
    const Case cases[] = {
        {"good.json", R"({"policyAddress": "https://slidefall.example/p"})",
         "https://slidefall.example/p"},
        {"missing.json", nullptr, ""},
        {"broken.json", R"({"policyAddress": )", ""},
        {"number.json", R"({"policyAddress": 7})", ""},
        {"list.json", R"(["https://slidefall.example/p"])", ""},
    };
    for (const Case& c : cases) {
        const auto file = folder / c.name;
        // A file left by an interrupted run would break the row that expects none.
        std::filesystem::remove(file);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Load reads it.
        if (c.text != nullptr) std::ofstream(file) << c.text;
        MemoryLogger log;
        EXPECT_EQ(PrivacyPolicy::Load(file, log).Address(), c.address) << c.name;
        // The log must be empty exactly when an address was read, so a failed load is never
        // silent.
        EXPECT_EQ(log.lines.empty(), *c.address != '\0') << c.name;
    }
    std::filesystem::remove_all(folder);
}

TEST(PrivacyPolicyTest, TheShippedSettingIsAnHttpsAddress) {
    MemoryLogger log;
    // The tests run in the source folder.
    const auto file = std::filesystem::path("assets") / PrivacyPolicy::kDataFile;
    const PrivacyPolicy policy = PrivacyPolicy::Load(file, log);
    // This is stricter than Open, which also takes an upper-case scheme.
    EXPECT_TRUE(policy.Address().starts_with("https://")) << policy.Address();
}

}  // namespace
}  // namespace slidefall

/*
 * Checks the order in which a data folder is chosen: the explicit path, then the environment
 * variable, then the preference folder. Each test sets the variables through scoped objects and
 * works in a temporary folder, so the results do not depend on the user's own environment.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/Log.h"

namespace slidefall {
namespace {

// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied because a later setenv or unsetenv may invalidate the pointer
        // from getenv. An unset variable leaves previous_ empty, which the destructor takes as a
        // reason to unset it again.
        if (const char* old = getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals and constants
    // do.
    const char* name_;
    std::optional<std::string> previous_;
};

class DataFolderTest : public ::testing::Test {
protected:
    // Must stay declared before xdg, whose initialiser reads its path. Destruction runs in
    // reverse, so the variable is restored before the folder object goes.
    TempFolder temp;
    // Keeps the preference folder inside the test's own folder.
    ScopedEnv xdg{"XDG_DATA_HOME", (temp.Path() / "xdg").string()};
    MemoryLogger log;
};

TEST_F(DataFolderTest, CommandLineWinsOverTheEnvironmentAndMissingFoldersAreCreated) {
    ScopedEnv env(kDataDirVariable, (temp.Path() / "from-env").string());
    const auto chosen = temp.Path() / "from-flag" / "nested";
    EXPECT_EQ(ResolveDataFolder(chosen, log), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    // The losing candidate must not be created as a side effect.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "from-env"));
    EXPECT_EQ(StoreFilePath(chosen), chosen / "slidefall.sqlite");
}

TEST_F(DataFolderTest, EnvironmentIsUsedWithoutTheFlag) {
    ScopedEnv env(kDataDirVariable, (temp.Path() / "from-env").string());
    EXPECT_EQ(ResolveDataFolder({}, log), temp.Path() / "from-env");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "from-env"));
}

TEST_F(DataFolderTest, WithoutFlagOrVariableThePreferenceFolderIsUsed) {
    // An empty variable counts the same as an unset one.
    for (const std::optional<std::string>& unset :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        ScopedEnv env(kDataDirVariable, unset);
        const auto folder = ResolveDataFolder({}, log);
        // equivalent compares the folders on disk rather than the path text, so a trailing
        // separator makes no difference; it also needs the folder to exist.
        EXPECT_TRUE(std::filesystem::equivalent(folder, temp.Path() / "xdg" / "slidefall"))
            << folder;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsLoggedAndStillReturned) {
    // A regular file used as a parent makes creating the folder fail.
    const auto blocker = temp.Path() / "file";
    std::ofstream(blocker) << "not a folder";
    EXPECT_EQ(ResolveDataFolder(blocker / "data", log), blocker / "data");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
}

}  // namespace
}  // namespace slidefall

#include "ui/SaveFailureNotice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "../engine/TempFolder.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/WriterThreadStore.h"
#include "ui/NoticeLine.h"

namespace slidefall {
namespace {

// Saves that fail (here: a store file whose folder is a plain file) tell the player once, however
// many moves save; before, the game went on without a word and every later game was lost.
TEST(SaveFailureNoticeTest, FailingSavesTellThePlayerOnceThatProgressIsNotBeingSaved) {
    TempFolder folder;
    std::ofstream(folder.Path() / "blocked") << "a file where the data folder should be";
    MemoryLogger log;
    Scene scene;
    FrameLoop loop{scene};
    NoticeLine notice{scene};
    notice.Build(510.0f);

    std::vector<std::function<void()>> results;
    auto durable =
        std::make_unique<SqliteKeyValueStore>(folder.Path() / "blocked" / "slidefall.sqlite", log);
    WriterThreadStore store(
        std::move(durable), StoredValues{},
        [&results](std::function<void()> result) { results.push_back(std::move(result)); },
        NoticeWhenSavesFail(notice));
    int shown = 0;
    for (int move = 0; move < 3; ++move) {
        store.SetInt("SCORE_CUR", move);
        store.Flush();
        store.WaitForWriter();
        for (auto& result : results) result();
        results.clear();
        shown += notice.IsShowing() ? 1 : 0;
        for (int frame = 0; frame < 300; ++frame) loop.Step(1.0 / 60.0);
    }
    EXPECT_EQ(notice.Text(), kSavesFailingNotice);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace slidefall

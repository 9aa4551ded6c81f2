/*
 * Drives the consent question from launch to answer with a scripted ad activity and an in-memory
 * store. The stored answer becomes a plan that decides whether the panel opens and whether ad
 * initialisation waits. Pressing a panel button stores the answer and hands it to the ad stack,
 * whose init calls the activity records for the tests to inspect. The scene clock stands still
 * while the question is open. A second start is played by building another Launch over the
 * relaunched store.
 */
#include "ui/AdManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "models/AFData.h"
#include "models/Clock.h"
#include "services/AnalyticsSender.h"
#include "services/ConsentChannels.h"
#include "services/MilestoneReporter.h"
#include "services/ScriptedAdActivity.h"
#include "services/ZuvoInit.h"
#include "services/ZuvoTools.h"
#include "store/ManagerLocalData.h"
#include "store/MemoryKeyValueStore.h"
#include "ui/DialogButton.h"
#include "ui/ZuvoPanels.h"

namespace slidefall {
namespace {

namespace fs = std::filesystem;

// SLIDEFALL_ASSETS must be set before the tests run: getenv returns null otherwise, and a path
// cannot be built from null.
fs::path Assets() {
    return fs::path(std::getenv("SLIDEFALL_ASSETS"));
}

// One start of the game on channel OPPO with the shipped records, as the app starts it: the
// consent plan from the stored answer, the ad stack, and the consent panel's holder.
class Launch {
public:
    // The order is fixed by what each step needs: the plan fills the options, the options build
    // the ad stack, and the consent component takes the stack's tools and a callback into it. Only
    // then can the panel open.
    explicit Launch(KeyValueStore& store) : localData(store) {
        scene.SetLogger(log);
        ZuvoAppAdEditor settings;
        settings.channel = ZuvoType::Channel::OPPO;
        plan = PlanConsent(LoadConsentChannels(Assets() / ConsentChannels::kDataFile, log),
                           settings.channel, ReadConsent(localData));
        ZuvoInit::Options options{settings, Assets() / "Ad", &activity, nullptr, {}};
        options.nonPersonalised = plan.nonPersonalised;
        options.waitForConsent = plan.waitForConsent;
        ads = ZuvoInit::AdManageInit(scene, options);
        ZuvoInit* stack = ads.get();
        consent = &scene.CreateNode(AdManager::kNodeName)
                       .AddComponent<AdManager>(
                           localData, ads->Tools(), nullptr, [stack](ConsentAnswer answer) {
                               // A declined answer is passed as true and appears as 1 in the last
                               // argument of the init calls; an accepted one appears as 0.
                               stack->AnswerConsent(answer == ConsentAnswer::Declined);
                           });
        if (plan.ask) consent->ShowGDPR();
    }
    // The consent node goes first, while the ad stack it points into is still alive. Left to the
    // members, ads would be destroyed before scene, because it is declared later. No further frame
    // runs, so the pending destruction is flushed here.
    ~Launch() {
        scene.Destroy(consent->GetNode());
        scene.FlushDestroyed();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.Step(1.0 / 60.0);
    }
    // The name is joined into a node path such as "panel/Cancle", so it must match the panel's own
    // spelling. A failed assertion leaves only this helper, and the calling test goes on.
    void Press(const char* button) {
        ASSERT_NE(consent->Panel(), nullptr);
        consent->Panel()->FindComponent<DialogButton>(std::string("panel/") + button)->Click();
    }
    // The last argument of every init call: 1 asks for non-personalised advertisements.
    std::vector<int> InitConsentArguments() const {
        std::vector<int> flags;
        for (const AdCall& call : activity.Calls()) {
            // Matching by prefix takes in the init calls of all placements. Each must end with a
            // 32-bit integer, or std::get throws.
            if (call.method.starts_with("init"))
                flags.push_back(std::get<std::int32_t>(call.args.back()));
        }
        return flags;
    }

    MemoryLogger log;
    ScriptedAdActivity activity;
    ManagerLocalData localData;
    ConsentStart plan;
    Scene scene;
    FrameLoop loop{scene};
    std::unique_ptr<ZuvoInit> ads;
    AdManager* consent = nullptr;
};

TEST(AdManagerTest, TheFirstStartAsksBeforeAnythingPlaysOrAnyAdvertisingIsInitialised) {
    MemoryKeyValueStore store;
    Launch first(store);
    EXPECT_TRUE(first.plan.ask);
    first.Step(3);
    EXPECT_TRUE(first.InitConsentArguments().empty());
    EXPECT_EQ(first.scene.Clock().TimeScale(), 0.0);
    EXPECT_EQ(first.scene.Clock().Time(), 0.0);
    // Held, not only set: a scale set by something else lasts one frame at most.
    first.scene.Clock().SetTimeScale(1.0);
    first.Step(5);
    EXPECT_EQ(first.scene.Clock().TimeScale(), 0.0);
    // One frame may pass at the foreign scale before the hold takes effect again, so at most 1/60
    // s of the five frames counts; 1e-9 absorbs rounding.
    EXPECT_LE(first.scene.Clock().Time(), 1.0 / 60.0 + 1e-9);

    first.Press("Accept");
    EXPECT_EQ(first.consent->Panel(), nullptr);
    EXPECT_EQ(first.scene.Clock().TimeScale(), 1.0);
    // Read through a relaunched copy, which shows that the answer was flushed and not merely set.
    EXPECT_EQ(store.Relaunched().GetString(kConsentKey), "accepted");
    const std::vector<int> flags = first.InitConsentArguments();
    // Needed before the comparison, since an empty list would equal a vector of zero elements and
    // pass without any init call.
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags, std::vector<int>(flags.size(), 0));
}

TEST(AdManagerTest, DeclinedConsentIsKeptPassedOnAndNotAskedAgain) {
    MemoryKeyValueStore store;
    // The process id keeps test runs that overlap out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("consent-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    MemoryLogger log;
    JsonLinesAnalyticsSender sender(folder / kAnalyticsFileName, log);
    FixedClock clock{1'767'225'600'000};
    {
        // The scope ends this launch before the next one is built, so the two share nothing but
        // the flushed store.
        Launch first(store);
        first.Step();
        first.Press("Cancle");
        EXPECT_EQ(store.Relaunched().GetString(kConsentKey), "declined");
        const std::vector<int> flags = first.InitConsentArguments();
        ASSERT_FALSE(flags.empty());
        EXPECT_EQ(flags, std::vector<int>(flags.size(), 1));
        // The panel never comes back by itself in the run.
        first.Step(5);
        EXPECT_EQ(first.consent->Panel(), nullptr);
    }
    MemoryKeyValueStore relaunched = store.Relaunched();
    Launch again(relaunched);
    EXPECT_FALSE(again.plan.ask);
    EXPECT_EQ(again.consent->Panel(), nullptr);
    // No frame has been stepped yet: with an answer already stored, the init calls are made during
    // construction.
    const std::vector<int> flags = again.InitConsentArguments();
    ASSERT_FALSE(flags.empty()) << "initialised at once, without waiting";
    EXPECT_EQ(flags, std::vector<int>(flags.size(), 1));

    AFData milestones;
    // Raises a milestone so that the reporter has something to send; otherwise the absent file
    // would say nothing about consent.
    RaiseAFFlag(milestones, &AFData::guide_end, again.localData);
    MilestoneReporter(again.localData, clock, sender).SendEvent();
    EXPECT_FALSE(fs::exists(folder / kAnalyticsFileName)) << "no analytics line while declined";
    fs::remove_all(folder);
}

TEST(AdManagerTest, ChangingTheAnswerInitialisesThePlacementsAgainWithIt) {
    MemoryKeyValueStore store;
    store.SetString(kConsentKey, "accepted");
    Launch launch(store);
    EXPECT_FALSE(launch.plan.ask);
    const std::size_t initCalls = launch.InitConsentArguments().size();
    ASSERT_GT(initCalls, 0u);
    // Reopens the question by message during play. The clock stops with the message itself, before
    // the next frame.
    launch.ads->Tools().SendMessage(AdManager::kShowGDPR);
    EXPECT_EQ(launch.scene.Clock().TimeScale(), 0.0);
    launch.Step();
    launch.Press("Cancle");
    const std::vector<int> flags = launch.InitConsentArguments();
    // Each placement is initialised once more, so n calls become 2n: the first n belong to the
    // accepted start, the last n must all carry 1.
    ASSERT_EQ(flags.size(), 2 * initCalls);
    EXPECT_EQ(std::vector<int>(flags.begin() + initCalls, flags.end()),
              std::vector<int>(initCalls, 1));
    EXPECT_EQ(launch.localData.GetStringData(kConsentKey), "declined");
}

TEST(AdManagerTest, AnUnknownStoredAnswerAsksAgain) {
    MemoryKeyValueStore store;
    // A text that is neither known answer counts as no answer, so the panel opens and
    // initialisation waits.
    store.SetString(kConsentKey, "maybe");
    Launch launch(store);
    EXPECT_TRUE(launch.plan.ask);
    EXPECT_NE(launch.consent->Panel(), nullptr);
    EXPECT_TRUE(launch.InitConsentArguments().empty());
}

TEST(AdManagerTest, BackClosesThePanelOnTopAndTheConsentPanelOnlyOnceAnswered) {
    MemoryKeyValueStore store;
    Launch launch(store);
    ZuvoPanels panels(launch.ads->Tools(), &launch.ads->Global(), nullptr,
                      ZuvoPanels::Load(Assets(), launch.log));
    launch.Step();
    launch.Press("ShowPP");
    ASSERT_NE(panels.PrivacyPolicy(), nullptr);
    EXPECT_TRUE(panels.Back(launch.consent));
    // The notice is only deactivated and its node remains, so its active flag is checked; the
    // consent panel reads as null once closed.
    EXPECT_FALSE(panels.PrivacyPolicy()->ActiveSelf()) << "the notice over the question goes first";
    EXPECT_NE(launch.consent->Panel(), nullptr);
    // Not answered yet: the question stays, as the game cannot go on without an answer.
    EXPECT_FALSE(panels.Back(launch.consent));
    EXPECT_NE(launch.consent->Panel(), nullptr);

    launch.Press("Accept");
    // With an answer on record the question may be dismissed: Back closes it, restarts the clock
    // and leaves "accepted" stored.
    launch.ads->Tools().SendMessage(AdManager::kShowGDPR);
    EXPECT_TRUE(panels.Back(launch.consent)) << "asked again, Back keeps the answer given";
    EXPECT_EQ(launch.consent->Panel(), nullptr);
    EXPECT_EQ(launch.scene.Clock().TimeScale(), 1.0);
    EXPECT_EQ(launch.localData.GetStringData(kConsentKey), "accepted");
    EXPECT_FALSE(panels.Back(launch.consent)) << "nothing left to close";
}

}  // namespace
}  // namespace slidefall

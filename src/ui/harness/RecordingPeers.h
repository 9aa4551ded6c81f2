/*
 * Turns calls on the game screen's peers into entries of one request log, so that a test can read
 * back what was asked for. Every class holds a reference to the same log, which must outlive it,
 * and passes on the name and arguments of the call. Three of them keep state besides: the audio
 * switches, the dialog names, and the callbacks of a reward video with the answer chosen for it.
 * Queries answer from that state and leave no entry. The advertisement peer also calls back, by
 * default before the request returns.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "manager/ManagerAd.h"
#include "manager/ManagerAudio.h"
#include "manager/ManagerDialog.h"
#include "ui/GameScreenPeers.h"
#include "ui/ScoreGroup.h"
#include "ui/harness/RequestLog.h"

namespace slidefall {

// Recording stand-ins for the audio, dialog, score, menu, achievement, backdrop and advertisement
// peers of the game screen: each request goes to the shared log and changes nothing else, except
// that the dialog registry remembers what is registered and shown, as the game screen asks it.
// With the log off a request builds nothing, so the peers add no allocations of their own.

class RecordingAudio final : public ManagerAudio {
public:
    explicit RecordingAudio(RequestLog& log) : log_(log) {}
    void InitData() override { log_.Record("AudioInitData"); }
    // Logged whether the music is on or off, since the switches below gate nothing here.
    void PlayMusic(const std::string& bgmPath, float volume) override {
        log_.Record("PlayMusic", bgmPath, volume);
    }
    void PlaySound(const std::string& soundPath, float volume) override {
        log_.Record("PlaySound", soundPath, volume);
    }
    void PauseBgm() override { log_.Record("PauseBgm"); }
    void ResumeBgm() override { log_.Record("ResumeBgm"); }
    void SetMusicVolume(float volume) override { log_.Record("SetMusicVolume", volume); }
    void SetSoundVolume(float volume) override { log_.Record("SetSoundVolume", volume); }
    // The flag goes to the log only: SetMusicOn(false) switches the music on just as
    // SetMusicOn(true) does.
    void SetMusicOn(bool isInit) override {
        log_.Record("SetMusicOn", isInit);
        musicOn_ = true;
    }
    void SetMusicOff() override {
        log_.Record("SetMusicOff");
        musicOn_ = false;
    }
    bool GetMusicEnabled() const override { return musicOn_; }
    void SetSoundOn(bool isInit) override {
        log_.Record("SetSoundOn", isInit);
        soundOn_ = true;
    }
    void SetSoundOff() override {
        log_.Record("SetSoundOff");
        soundOn_ = false;
    }
    bool GetSoundEnabled() const override { return soundOn_; }

private:
    RequestLog& log_;
    // Both switches start on, so the queries return true until the matching Off call.
    bool musicOn_ = true;
    bool soundOn_ = true;
};

class RecordingNotices final : public Notices {
public:
    explicit RecordingNotices(RequestLog& log) : log_(log) {}
    void ShowNotice(std::string_view text) override {
        log_.Record("ShowNotice", std::string(text));
    }

private:
    RequestLog& log_;
};

// Keeps two sets of names: a dialog must be registered before it can be shown, and closing it
// leaves it registered, so it can be created again.
class RecordingDialogs final : public ManagerDialog {
public:
    explicit RecordingDialogs(RequestLog& log) : log_(log) {}
    // Logs whether a root was given, not the pointer, whose value would differ from run to run.
    void InitData(Node* rootNode) override { log_.Record("DialogInitData", rootNode != nullptr); }
    // The node is ignored and only the name counts; adding a name twice leaves one registration
    // but two log entries.
    void AddDialog(const std::string& dialogName, const Node*) override {
        log_.Record("AddDialog", dialogName);
        registered_.insert(dialogName);
    }
    // The request is logged before the check, so a refused dialog shows up in the log as well.
    // Creating one that is already shown returns true again and keeps a single entry in the set.
    bool CreateDialog(const std::string& dialogName) override {
        log_.Record("CreateDialog", dialogName);
        if (!registered_.contains(dialogName)) return false;
        shown_.insert(dialogName);
        return true;
    }
    // Closing a dialog that is not shown is logged and otherwise has no effect.
    void DestroyDialog(const std::string& dialogName) override {
        log_.Record("DestroyDialog", dialogName);
        shown_.erase(dialogName);
    }
    bool IsExistDialogRes(const std::string& dialogName) const override {
        return registered_.contains(dialogName);
    }
    bool IsExistDialog(const std::string& dialogName) const override {
        return shown_.contains(dialogName);
    }

private:
    RequestLog& log_;
    std::set<std::string> registered_;
    std::set<std::string> shown_;
};

class RecordingScoreGroup final : public ScoreGroup {
public:
    explicit RecordingScoreGroup(RequestLog& log) : log_(log) {}
    void ResetScoreUi() override { log_.Record("ResetScoreUi"); }
    void UpdateScoreUi(bool showEff) override { log_.Record("UpdateScoreUi", showEff); }

private:
    RequestLog& log_;
};

class RecordingMenu final : public MenuGroup {
public:
    explicit RecordingMenu(RequestLog& log) : log_(log) {}
    void AutoCloseMenuGroup() override { log_.Record("AutoCloseMenuGroup"); }

private:
    RequestLog& log_;
};

class RecordingAchievements final : public AchievementTips {
public:
    explicit RecordingAchievements(RequestLog& log) : log_(log) {}
    void AddAchievementTip(const std::string& title, std::int32_t num) override {
        log_.Record("AddAchievementTip", title, num);
    }

private:
    RequestLog& log_;
};

class RecordingBackdrop final : public BgGroupEff {
public:
    explicit RecordingBackdrop(RequestLog& log) : log_(log) {}
    void UpdateEffByLevel(std::int32_t level) override { log_.Record("UpdateEffByLevel", level); }

private:
    RequestLog& log_;
};

// Behaves like a build without an advertising channel: the callback runs at once, and so does a
// reward video's completion unless the test asks for another answer.
class RecordingAds final : public AdRequests, public RewardVideos {
public:
    // Never leaves the video pending, so that a test can answer it later through CompleteReward or
    // FailReward.
    enum class RewardAnswer { Complete, Fail, Never };

    explicit RecordingAds(RequestLog& log) : log_(log) {}
    void CallAds(const std::string& key, std::function<void()> callBack) override {
        log_.Record("CallAds", key);
        if (callBack) callBack();
    }
    // Keeps one pending video: a new request replaces the callbacks of one still unanswered, and
    // those are then never run.
    void ShowRewardVideo(const std::string& key, std::function<void()> completed,
                         std::function<void()> failed) override {
        log_.Record("ShowRewardVideo", key);
        // Both callbacks are stored before any answer, because CompleteReward and FailReward take
        // them from the members.
        completed_ = std::move(completed);
        failed_ = std::move(failed);
        if (answer_ == RewardAnswer::Complete) CompleteReward();
        if (answer_ == RewardAnswer::Fail) FailReward();
    }
    // Applies from the next request on; a video already pending stays pending.
    void SetRewardAnswer(RewardAnswer answer) { answer_ = answer; }
    // Answers the last reward video now, as a late bridge would.
    void CompleteReward() { Take(completed_); }
    void FailReward() { Take(failed_); }

private:
    // Runs one of the two callbacks at most once per video. Completing a video clears the failure
    // callback too, so a later FailReward does nothing, and so does an answer when no video is
    // pending.
    void Take(std::function<void()>& answer) {
        const std::function<void()> run = std::move(answer);
        // Cleared before the callback runs, because the callback may ask for another video:
        // clearing afterwards would wipe the callbacks that the new request has just stored.
        completed_ = failed_ = nullptr;
        if (run) run();
    }

    RequestLog& log_;
    RewardAnswer answer_ = RewardAnswer::Complete;
    std::function<void()> completed_;
    std::function<void()> failed_;
};

}  // namespace slidefall

#pragma once

// The advertisement records of a channel and the settings of the advertising manager, as data:
// one JSON object per placement under Ad/Init/<channel>/ and one settings object in
// Ad/settings.json. Readers take text and report what is wrong instead of throwing, so a bad file
// costs its own record and nothing else.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ZuvoType.h"

namespace slidefall {

class Logger;

struct ZuvoConfig {
    static constexpr std::string_view Version = "Version-3.1.2";
};

// When a key's advertisement may show: each record carries it, and the gate keeps a working copy
// per key that changes (isFirst, isInterval, isCD) as requests go by.
struct AdSchedule {
    bool isFirst = true;
    bool isInterval = false;
    std::int32_t interval = 0;
    bool stopInterval = false;
    bool isPause = false;
    bool isCD = false;
    std::int32_t CDTime = 0;
    bool stopCDTime = false;
    bool isDealyTime = false;
    std::int32_t delayTime = 0;
    bool isRefresh = false;
    std::int32_t refreshTime = 0;
    bool isRemoveKey = false;
    std::string removeKey;
    bool isBannerRefreshForScene = false;
    std::string sceneName;
};

// One advertisement placement.
struct AdData : AdSchedule {
    // The record's name (its file name without extension); param is derived from it when 0.
    std::string name;
    ZuvoType::Channel channel = ZuvoType::Channel::NONE;
    ZuvoType::InitAdType adType = ZuvoType::InitAdType::initNativeBanner;
    std::string showKey;
    std::string closeKey;
    std::string openId;
    std::int32_t param = 0;
    std::int32_t limit = -1;
    std::string style;
    std::string adId;
    std::string testAdId;
    std::string height;
    std::string width;
    std::string top;
    std::string left;
    std::string bottom;
    std::string right;
    ZuvoType::AlignAdType alignAdType = ZuvoType::AlignAdType::TOP_LEFT;
};

// The request number of a record without one: FNV-1a (32 bits) of the record's name with the top
// bit cleared, so it is positive, the same on every run and build, and 1 if that leaves 0.
std::int32_t StableRecordParam(std::string_view recordName);

struct AdDataResult {
    std::optional<AdData> record;
    // Empty when the record was read.
    std::string error;
};

// One record from its JSON text. The channel is the folder's, never the file's; param 0 becomes
// StableRecordParam(recordName). Every field must have its documented type; an unknown field,
// kind or alignment is an error too, so a misspelt name cannot silently change the schedule.
AdDataResult ReadAdData(std::string_view json, std::string_view recordName,
                        ZuvoType::Channel channel);

// Every *.json record of a channel folder, in file-name order. A record that cannot be read is
// skipped with its file name in the log; a missing folder gives none and one log line.
std::vector<AdData> LoadChannelRecords(const std::filesystem::path& folder,
                                       ZuvoType::Channel channel, Logger& log);

// The settings of the advertising manager.
struct ZuvoAppAdEditor {
    ZuvoType::Channel channel = ZuvoType::Channel::NONE;
    bool isTest = false;
    // Banner refresh on.
    bool isRefresh = false;
    // Seconds between banner refreshes.
    float setBannerIntervalTime = 30.0f;
    bool testAds = false;
    // Write the manager's "zuvo:::" log lines.
    bool isLog = false;
    // The fixed five-digit identifier the waterfall patch is initialised with.
    std::string waterFallPatchId = "10001";
    // The keys that ask for a reward: without any record for the channel these report a failed
    // advertisement instead of calling back.
    std::vector<std::string> rewardKeys{"video", "b421", "b43221"};
};

struct AdSettingsResult {
    ZuvoAppAdEditor settings;
    std::string error;
};

// The settings from their JSON text; on an error the defaults (channel NONE) and the message.
AdSettingsResult ReadAdSettings(std::string_view json);
// The settings file; a missing or bad file gives the defaults and a log line.
ZuvoAppAdEditor LoadAdSettings(const std::filesystem::path& file, Logger& log);

}  // namespace slidefall

#pragma once

#include <filesystem>

#include "services/ZuvoPanelConfig.h"

namespace slidefall {

class AdManager;
class Logger;
class Node;
class Scene;
class TouchManager;
class ZuvoGlobal;
class ZuvoTools;

// The policy panels of the tools canvas: it answers the canvas's messages "ShowPrivacyPolicy"
// and "ShowAgeAppropriateTips" by making the panel once from its template, stretched over the
// canvas, and showing it at scale 1 on top of everything. A panel whose channel has no record is
// not shown (its log line says why) and is tried again at the next request.
class ZuvoPanels {
public:
    static constexpr const char* kShowPrivacyPolicy = "ShowPrivacyPolicy";
    static constexpr const char* kShowAgeAppropriateTips = "ShowAgeAppropriateTips";

    // The records of each panel's folder under assets/Zuvo/.
    struct Records {
        ZuvoPanelConfigs privacyPolicy;
        ZuvoPanelConfigs ageAppropriate;
    };
    static Records Load(const std::filesystem::path& assetsRoot, Logger& log);

    ZuvoPanels(ZuvoTools& tools, const ZuvoGlobal* zuvo, TouchManager* touchManager,
               Records records);
    ~ZuvoPanels();
    ZuvoPanels(const ZuvoPanels&) = delete;
    ZuvoPanels& operator=(const ZuvoPanels&) = delete;

    // True when the panel is up.
    bool ShowPrivacyPolicy();
    bool ShowAgeAppropriateTips();
    // Back over the canvas: closes the topmost policy panel shown, or the consent panel when it
    // is topmost and was answered before. False when nothing there used the key.
    bool Back(AdManager* consent);
    // The panels as made (null until first shown).
    Node* PrivacyPolicy() const { return privacyPolicy_; }
    Node* AgeAppropriateTips() const { return ageAppropriateTips_; }

private:
    bool Show(Node& panelTemplate, Node*& made);

    ZuvoTools& tools_;
    Node* privacyPolicyTemplate_ = nullptr;
    Node* ageAppropriateTemplate_ = nullptr;
    Node* privacyPolicy_ = nullptr;
    Node* ageAppropriateTips_ = nullptr;
};

}  // namespace slidefall

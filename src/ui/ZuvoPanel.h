#pragma once

#include <optional>

#include "engine/Component.h"
#include "services/ZuvoPanelConfig.h"

namespace slidefall {

class Image;
class Label;
class Node;
class ZuvoGlobal;

// A policy panel on the advertising tools canvas: its background picture ("panel"), its close
// button ("panel/close"), its heading ("panel/title") and its text, all chosen by the channel
// from the panel's records. Made on first demand, hidden when closed and kept for the run.
class ZuvoPanel : public Component {
public:
    ZuvoPanel(ZuvoPanelConfigs configs, const ZuvoGlobal* zuvo)
        : configs_(std::move(configs)), zuvo_(zuvo) {}

    // Chooses the record of the current channel (the panel's own one for a channel without a
    // place in the list) and dresses the panel with it: pictures at their natural size, the panel
    // enlarged on a screen it would leave too bare, the text and its colour. False, with one log
    // line, when the channel's record is missing: the panel cannot be shown.
    bool Adapt();
    // Hides the panel; it stays made for the next time.
    void ClosePanel();
    // Adapted, with a record, and so fit to be shown.
    bool Ready() const { return config_.has_value(); }
    const std::optional<ZuvoPanelConfig>& Config() const { return config_; }

protected:
    ZuvoPanel(const ZuvoPanel& other)
        : Component(other), configs_(other.configs_), zuvo_(other.zuvo_) {}

    // Moves the text area's top-right corner in by (right, top) and its bottom-left corner by
    // (left, bottom) from the panel's edges.
    void Inset(Node& area) const;
    // While shown, the tools canvas stays drawn over the scenes loaded after it.
    void Update() override;
    // Where the text goes: the privacy notice's scrolling window or the age text's label.
    Label* content = nullptr;
    Image* panel = nullptr;
    Image* close = nullptr;

private:
    void ScaleToScreen(Node& panelNode) const;

    ZuvoPanelConfigs configs_;
    const ZuvoGlobal* zuvo_;
    std::optional<ZuvoPanelConfig> config_;
};

// The privacy notice: its text scrolls inside the window "panel/maskView".
class ZuvoPrivacyPolicy final : public ZuvoPanel {
public:
    using ZuvoPanel::ZuvoPanel;
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new ZuvoPrivacyPolicy(*this));
    }
    Node* MaskView() const { return maskView; }

protected:
    void Awake() override;

private:
    ZuvoPrivacyPolicy(const ZuvoPrivacyPolicy& other) = default;
    Node* maskView = nullptr;
};

// The age rating: its text stands in "panel/content".
class ZuvoAgeAppropriate final : public ZuvoPanel {
public:
    using ZuvoPanel::ZuvoPanel;
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new ZuvoAgeAppropriate(*this));
    }

protected:
    void Awake() override;

private:
    ZuvoAgeAppropriate(const ZuvoAgeAppropriate& other) = default;
};

}  // namespace slidefall

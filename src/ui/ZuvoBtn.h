#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "services/ZuvoType.h"

namespace slidefall {

class Node;
class TouchManager;
class ZuvoGlobal;

// A button of the advertising tools: it opens the age-rating or privacy panel, requests an
// advertisement when clicked or whenever it is shown, or opens the channel's page of more games.
// A button may belong to one channel: under another it is only shown (isActive) or hidden, and
// does nothing. An interface button (UGUI) is pressed like any dialog button; a scene object
// (COLLISION) is hit when the primary pointer goes down on its rectangle.
class ZuvoBtn final : public ComponentOf<ZuvoBtn> {
public:
    enum class BtnType : std::int32_t {
        AGE = 0,
        PRIVACY = 1,
        AD_CLICK_EVENT = 2,
        ACCOMPANYING = 3,
        MORE_GAME = 4
    };
    enum class UseType : std::int32_t { UGUI = 0, COLLISION = 1 };

    // Without an advertising entry point the channel is NONE and requests go nowhere; without a
    // touch manager nothing presses the button but Click().
    ZuvoBtn(ZuvoGlobal* zuvo, TouchManager* touchManager)
        : zuvo_(zuvo), touchManager_(touchManager) {}
    ZuvoBtn(const ZuvoBtn& other);

    ZuvoType::Channel channel = ZuvoType::Channel::NONE;
    bool isActive = true;
    BtnType btnType = BtnType::AGE;
    UseType useType = UseType::UGUI;
    std::string key;
    std::string callBack;

    // The button belongs to the current channel (or to every channel).
    bool Belongs() const;
    // The click action, as a press of a button that belongs runs it.
    void Click();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void RequestKey();
    bool HitBy(Vec2 screenPosition) const;

    ZuvoGlobal* zuvo_;
    TouchManager* touchManager_;
    // Set once the button has been found to belong and its click is attached.
    bool wired_ = false;
};

}  // namespace slidefall

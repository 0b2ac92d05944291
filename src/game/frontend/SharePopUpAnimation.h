#pragma once
// The share, rate and follow pop-up: pays coins for following the video channel and the social
// page, and for rating when the rating-reward setting is "0". Each invitation is offered until
// used once (remembered in the store); the buttons spring in each time the pop-up opens.
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace hp {

class SharePopUpAnimation : public Behaviour {
    HP_CLASS(SharePopUpAnimation)
public:
    /// 0 subscribe, 1 video, 2 rate, 3 a further button, 4 social page, 5 a further element.
    std::vector<Ref<GameObject>> buttons = std::vector<Ref<GameObject>>(6);

    /// Entry animation, hides used invitations, plays POPUP.
    void onEnable() override;

    void EnterAnimation();
    void InitialPosition();
    void onBtnClick(std::string btnName);
    void closeBtn();

private:
    GameObject* button(std::size_t index) const;
    void hide(std::size_t index);
    void award(int coins, const char* mark);
    /// Opens a configured link; an unset one opens nothing.
    void open(const std::string& link);
};

} // namespace hp

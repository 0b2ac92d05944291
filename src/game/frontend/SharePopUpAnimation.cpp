/*
 * Runs a pop-up of up to six buttons, some of which pay coins once. Enabling the object replays
 * the entry tween and then hides the buttons whose store mark is already 1. A press is looked up
 * by name in a table that gives its link, mark, button and coins; the payment and mark are
 * committed, the link is opened, the button is hidden and the pop-up closes. The store marks are
 * the lasting state, shared by the enable and press paths.
 */
#include "game/frontend/SharePopUpAnimation.h"

#include <array>
#include <glm/vec3.hpp>
#include <string_view>

#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/frontend/FrontendLinks.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"
#include "platform/store/GameStore.h"
#include "platform/tween/Tweens.h"

namespace hp {

// The press handler receives the button's name as a string, so the authored names must match those
// in kOffers exactly, spaces and capitals included.
const ClassInfo& SharePopUpAnimation::staticClass() {
    static const ClassInfo info = ClassBuilder<SharePopUpAnimation>("SharePopUpAnimation")
                                      .field("buttons", &SharePopUpAnimation::buttons)
                                      .method("EnterAnimation", &SharePopUpAnimation::EnterAnimation)
                                      .method("InitialPosition", &SharePopUpAnimation::InitialPosition)
                                      .method("onBtnClick", &SharePopUpAnimation::onBtnClick)
                                      .method("closeBtn", &SharePopUpAnimation::closeBtn);
    return info;
}

namespace {

// Ties a store mark to the button it retires; the index refers to the buttons list.
struct Invitation {
    const char* key;
    std::size_t element;
};
// These keys and indices repeat those in kOffers below and must change together, or a used offer
// would come back at the next opening.
constexpr std::array<Invitation, 3> kInvitations{{
    {"rateMePopUpStatus", 2},
    {"subscriberStatus", 0},
    {"fbStatus", 4},
}};

// Null when no application is running; onBtnClick tests for that before it reads a link or the
// rating setting.
const GameConfig* config() {
    const Application* app = Application::current();
    return app ? &app->config() : nullptr;
}

} // namespace

// A list authored with fewer than six entries, or with empty ones, gives null here instead of an
// access past its end.
GameObject* SharePopUpAnimation::button(std::size_t index) const {
    return index < buttons.size() ? buttons[index].get() : nullptr;
}

void SharePopUpAnimation::hide(std::size_t index) {
    if (GameObject* b = button(index)) b->setActive(false);
}

void SharePopUpAnimation::onEnable() {
    // The animation only scales the buttons and does not activate them, so the hiding below holds.
    EnterAnimation();
    for (const Invitation& inv : kInvitations)
        if (GameStore::getInt(inv.key) == 1) hide(inv.element);
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShot(Sounds::POPUP);
}

// Zero scale is the tween's starting point; without it a reopened pop-up would begin with its
// buttons at full size.
void SharePopUpAnimation::InitialPosition() {
    for (std::size_t i = 0; i < 6; ++i)
        if (GameObject* b = button(i)) b->transform().setLocalScale(glm::vec3(0.0f));
}

void SharePopUpAnimation::EnterAnimation() {
    InitialPosition();
    for (std::size_t i = 0; i < 6; ++i)
        if (GameObject* b = button(i))
            Tweens::scaleTo(*b, {{"scale", glm::vec3(1.0f)}, {"time", i == 5 ? 0.5f : 0.7f}, {"delay", 0.0f},
                                 {"easetype", "spring"}});
}

// Adds the coins and sets the mark to 1 in one transaction. A call with 0 coins still sets the
// mark, so an unpaid rating also retires its button.
void SharePopUpAnimation::award(int coins, const char* mark) {
    const std::string key = GameManager::instance ? GameManager::instance->TotalCoins : std::string("TotalCoins");
    // The reward and its mark commit together: a crash between them must not pay twice.
    GameStore::transact([&](Prefs::Change& c) {
        if (c.getInt(mark) == 1) return false; // already paid (another copy, or a second press)
        c.addInt(key, coins);
        c.setInt(mark, 1);
        return true;
    });
    // Runs after the transaction whether or not it paid, so the label shows the purse as stored.
    FrontendLinks::refreshCoinLabel();
}

void SharePopUpAnimation::open(const std::string& link) {
    if (Application* app = Application::current(); app && !link.empty()) app->openURL(link);
}

void SharePopUpAnimation::onBtnClick(std::string btnName) {
    struct Offer {
        std::string_view name;
        std::string (*link)(const GameConfig&); // null: no link
        const char* key;                         // stored 1 once used; null: nothing stored
        std::size_t element;                     // hidden once used
        int coins;
        bool coinsOnlyWhenRateIdIsZero;
        const char* line; // logged after the press; null: none
    };
    // The second row has neither link nor key, so its press stores nothing, pays nothing and just
    // closes the pop-up.
    static constexpr std::array<Offer, 4> kOffers{{
        {"youTubeSubscribe", [](const GameConfig& c) { return c.videoChannelLink; }, "subscriberStatus", 0, 2000, false, nullptr},
        {"watchVideo", nullptr, nullptr, 1, 0, false, nullptr},
        {"fbLike", [](const GameConfig& c) { return c.socialPageLink; }, "fbStatus", 4, 1000, false, nullptr},
        {"rate Us", [](const GameConfig& c) { return c.storeWebLink(); }, "rateMePopUpStatus", 2, 1500, true, "put rate us link here !!"},
    }};
    const Offer* offer = nullptr;
    for (const Offer& o : kOffers)
        if (o.name == btnName) offer = &o;
    if (!offer) return; // unknown names leave the pop-up open
    const GameConfig* cfg = config();
    if (offer->key) {
        // Paid on the press: nothing can check that the player really followed or rated.
        const bool paid = !offer->coinsOnlyWhenRateIdIsZero || (cfg && cfg->ratemeId == "0");
        // With the rating setting at "0" the rating row pays 1500; with another value, or no
        // configuration, it pays 0. The other rows ignore that setting.
        award(paid ? offer->coins : 0, offer->key);
        // The link opens after the payment is stored, so a link that is unset or fails to open
        // does not hold the reward back.
        if (cfg && offer->link) open(offer->link(*cfg));
        hide(offer->element);
        if (offer->line) log().info(offer->line);
    }
    // Reached by known names with or without a key. Deactivating the object means the next opening
    // runs onEnable again.
    closeBtn();
}

void SharePopUpAnimation::closeBtn() { gameObject().setActive(false); }

} // namespace hp

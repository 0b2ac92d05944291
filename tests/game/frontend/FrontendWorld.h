#pragma once
// A front-end screen loaded from the shipped scenes, with a game state, the sound manager, a
// stand-in advertising manager that counts the calls, and taps through the real input path.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "game/core/Advertising.h"
#include "game/core/GameManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hp::test {

/// Stands in for the advertising manager; keeps the calls it gets.
class AdsSpy : public Behaviour, public Advertising {
public:
    static const ClassInfo& staticClass() {
        static const ClassInfo info = ClassBuilder<AdsSpy>("AdsSpy");
        return info;
    }
    const ClassInfo& classInfo() const override { return staticClass(); }

    void ShowBannerAt(std::string position) override { calls["ShowBanner " + position]++; }
    void HideBanner() override { calls["HideBanner"]++; }
    void ShowInterstitial() override { calls["ShowInterstitial"]++; }
    void ShowRewardedAd() override { calls["ShowRewardedAd"]++; }

    std::map<std::string, int> calls;
};

class FrontendWorld : public ::testing::Test {
protected:
    void SetUp() override { registerGameClasses(); }

    /// Game state and ads stand-in kept across loads, store values set, then the screen loaded.
    void open(const char* scene, std::initializer_list<std::pair<const char*, int>> keys = {}) {
        GameObject& gm = world().engine().createObject("GameManager");
        gm.addComponent<GameManager>();
        GameObject& ads = world().engine().createObject("Ads");
        ads_ = &ads.addComponent<AdsSpy>();
        Advertising::live = ads_;
        world().engine().dontDestroyOnLoad(ads);
        world().prefs().setInt("Music", 1);
        world().frame(); // the game state's first-run coins and locks
        for (auto [k, v] : keys) world().prefs().setInt(k, v);
        world().load(scene);
        world().frame(); // the screen starts
    }

    int ads(const char* call) { return ads_->calls[call]; }
    /// By path of names from a root, active or not.
    GameObject& obj(std::string_view path) {
        GameObject* go = nullptr;
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t cut = rest.find('/');
            const std::string_view name = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            GameObject* next = nullptr;
            if (!go) {
                for (GameObject* root : world().engine().roots())
                    if (root->name() == name && !root->destroyed()) next = root;
            } else {
                for (Transform* child : go->transform().children())
                    if (child->gameObject().name() == name) next = &child->gameObject();
            }
            go = next;
            if (!go) break;
        }
        if (!go) ADD_FAILURE() << "no object " << path;
        static GameObject* none = nullptr;
        return go ? *go : *none;
    }
    bool shown(std::string_view path) { return obj(path).activeInHierarchy(); }
    std::string text(std::string_view path) { return obj(path).getComponent<Text>()->text(); }

    /// A finger down and up on the element's centre, through the input the game reads.
    void tap(std::string_view path) {
        const glm::vec2 at = obj(path).getComponent<RectTransform>()->screenRect().center();
        world().input().touchDown(0, at);
        world().frame();
        world().input().touchUp(0, at);
        world().frame();
    }
    void backKey() {
        world().input().pressKey(Key::Escape);
        world().frame();
        world().frame();
    }

    /// One-shots each named effect source sounded since the last call (the sources are stopped).
    std::map<std::string, int> heard(std::initializer_list<const char*> sources) {
        std::map<std::string, int> out;
        AudioDevice& device = world().host().audio().device();
        for (const char* s : sources) {
            const int before = device.oneShotsPlaying();
            world().find(std::string("SoundManager/") + s)->getComponent<AudioSource>()->stop();
            out[s] = before - device.oneShotsPlaying();
        }
        return out;
    }

    TestWorld& world() { return *world_; }
    /// A new world with an empty store, for the next case of a table.
    void fresh() {
        world_.reset();
        world_ = std::make_unique<TestWorld>();
    }

    std::unique_ptr<TestWorld> world_ = std::make_unique<TestWorld>();
    AdsSpy* ads_ = nullptr;
};

} // namespace hp::test

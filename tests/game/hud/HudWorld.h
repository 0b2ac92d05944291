#pragma once
// A level scene with the HUD, its gauges, panels and pause pop-up, and what the HUD asks of the
// modules above it (camera switch, advertisement, tutorial) replaced by stand-ins that count.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "game/core/ChosenLevel.h"
#include "game/core/Advertising.h"
#include "game/core/SoundManager.h"
#include "game/core/TutorialHints.h"
#include "game/core/ViewSwitch.h"
#include "game/hud/IngameUiManager.h"
#include "game/hud/LevelFailScript.h"
#include "game/hud/levelCompleteScript.h"
#include "game/ship/BoatController.h"
#include "platform/ui/Image.h"

namespace hp::test {

/// A tutorial that writes down what reaches it ("show:NAME", "hide:NAME").
struct RecordingTutorial : TutorialHints {
    std::vector<std::string> calls;
    void showTutorial(std::string name) override { calls.push_back("show:" + name); }
    void HideFaded(std::string name) override { calls.push_back("hide:" + name); }
    void showDestinationHelp() override { calls.emplace_back("destination"); }
    void revealControls() override { calls.emplace_back("reveal"); }
};

class HudWorld : public ::testing::Test {
protected:
    struct CountingViews : ViewSwitch {
        int* switches;
        explicit CountingViews(int* n) : switches(n) {}
        void SwitchCamera() override { ++*switches; }
        void showRadar(bool) override {}
    };
    struct CountingAds : Advertising {
        int* shown;
        explicit CountingAds(int* n) : shown(n) {}
        void ShowInterstitial() override { ++*shown; }
        void ShowBannerAt(std::string) override {}
        void HideBanner() override {}
        void ShowRewardedAd() override {}
    };

    void SetUp() override {
        registerGameClasses();
        levelBefore_ = ChosenLevel::number;
        level = 3;
        ViewSwitch::live = Live<ViewSwitch>::standIn(&views_);
        Advertising::live = Live<Advertising>::standIn(&ads_);
    }
    void TearDown() override {
        ChosenLevel::number = levelBefore_;
        ViewSwitch::live = nullptr;
        Advertising::live = nullptr;
        TutorialHints::live = nullptr;
    }
    /// Puts a tutorial in the level (or none, with null).
    void tutorial(TutorialHints* t) { TutorialHints::live = Live<TutorialHints>::standIn(t); }

    /// Loads the level with the given store values already in place.
    void start(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        for (auto [k, v] : keys) world.prefs().setInt(k, v);
        world.load("Level3");
        hud = IngameUiManager::instance.get();
        ASSERT_NE(hud, nullptr);
        world.frame(); // start of play
    }
    /// Active or not, by name.
    GameObject& obj(const char* name) { return *world.engine().findAny(name); }
    AudioSource& sound(const char* name) { return *world.find(std::string("SoundManager/") + name)->getComponent<AudioSource>(); }
    BoatController& boat() { return *hud->playerObj->getComponent<BoatController>(); }
    float fuelFill() { return hud->fuelBar->fillAmount(); }

    int& level = ChosenLevel::number; ///< the chosen level, 3 unless a test changes it
    int cameraSwitches = 0;
    int interstitials = 0;
    /// For tests that build a world per case: one engine at a time, so the fixture's goes first.
    void dropWorld() { held_.reset(); }

    std::optional<TestWorld> held_{std::in_place, HARBOR_FIXTURE_DIR};
    TestWorld& world = *held_;
    IngameUiManager* hud = nullptr;

private:
    int levelBefore_ = 0;
    CountingViews views_{&cameraSwitches};
    CountingAds ads_{&interstitials};
};

} // namespace hp::test

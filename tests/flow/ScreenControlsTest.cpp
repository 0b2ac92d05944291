// Every authored control of every screen, tapped by name through the real input path, and what
// the player sees afterwards: the scene reached, a panel shown or hidden, a stored value, a link
// handed to the system, the time scale, the sound. A control that the scene does not wire, that
// something covers, or whose effect never arrives fails its row.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "ChosenLevel.h"
#include "PlayedScreen.h"
#include "game/camera/CamSwitchManager.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/hud/HelpManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hp::test {
namespace {

using Check = std::function<void(PlayedScreen&)>;

struct Control {
    const char* screen;              ///< the scene it is on
    std::vector<const char*> before; ///< taps that bring it up
    const char* control;             ///< the control tapped, by path of names
    Check seen;                      ///< what the player sees then
    Check setup = {};                ///< the state it is tried in, before the taps
};

std::ostream& operator<<(std::ostream& os, const Control& c) { return os << c.screen << " " << c.control; }

const GameConfig& config() { return Application::current()->config(); }

Check reaches(std::string scene) {
    return [scene](PlayedScreen& p) {
        p.world.advance(0.3); // front-end scene changes wait 0.1 s
        EXPECT_EQ(p.scene(), scene);
    };
}
Check opens(std::string panel) {
    return [panel](PlayedScreen& p) {
        p.world.advance(0.3);
        EXPECT_TRUE(p.world.find(panel)) << panel << " is not showing";
    };
}
Check closes(std::string panel) {
    return [panel](PlayedScreen& p) {
        p.world.advance(1.2); // closing springs
        const std::size_t cut = panel.rfind('/');
        GameObject* parent = p.world.find(panel.substr(0, cut));
        ASSERT_NE(parent, nullptr) << panel;
        const Transform* it = parent->transform().find(panel.substr(cut + 1));
        ASSERT_NE(it, nullptr) << panel;
        EXPECT_FALSE(it->gameObject().activeInHierarchy()) << panel << " is still showing";
    };
}
Check both(Check a, Check b) {
    return [a, b](PlayedScreen& p) {
        a(p);
        b(p);
    };
}
Check coinsUpBy(int amount, const char* label) {
    return [amount, label](PlayedScreen& p) {
        EXPECT_EQ(p.store("TotalCoins"), 100000 + amount);
        EXPECT_EQ(p.world.find(label)->getComponent<Text>()->text(), std::to_string(100000 + amount));
    };
}
Check linkOpened(std::string GameConfig::*link) {
    return [link](PlayedScreen& p) {
        ASSERT_FALSE(p.links().empty());
        EXPECT_EQ(p.links().back(), config().*link);
    };
}
// A promotion tile: its game's store page, remembered, and the panel closes.
Check tileUsed(int k) {
    return both(closes("Intro/Promotion"), [k](PlayedScreen& p) {
        EXPECT_EQ(p.store(("downloadOtherGameStatus" + std::to_string(k + 1)).c_str()), 1);
        ASSERT_FALSE(p.links().empty());
        EXPECT_EQ(p.links().back(), config().otherGameLinks[std::size_t(k)]);
    });
}
void completeScreen(PlayedScreen& p) {
    p.hud().isGameOver = true;
    p.hud().startSequence(p.hud().showLevelCompleteScreen());
}
void tankDry(PlayedScreen& p) { p.hud().newValue = 0.001f; }
void promotionUp(PlayedScreen& p) { p.world.advance(4.2); } // the intro plays first
void fewCoins(PlayedScreen& p) { p.world.prefs().setInt("TotalCoins", 10); }
void refusedPackage(PlayedScreen& p) { p.cachePackage("not a package"); }
// As the "BreakHelp" volume does: the game slows and the stop button shows.
void stopHint(PlayedScreen&) {
    HelpManager::instance->showTutorial("stop");
    ASSERT_EQ(Time::timeScale(), HelpManager::kSlowMotion);
}

const char* const kShipCoins = "Canvas/TopBar/CoinBox/Coins";
const char* const kShare = "Canvas/SharePopup/Panel";

const Control kControls[] = {
    // The splash: the promotion after the intro, its three tiles and the two ways on.
    {"Splash", {}, "Intro/Promotion/Tiles/Tile1", tileUsed(0), promotionUp},
    {"Splash", {}, "Intro/Promotion/Tiles/Tile2", tileUsed(1), promotionUp},
    {"Splash", {}, "Intro/Promotion/Tiles/Tile3", tileUsed(2), promotionUp},
    {"Splash", {}, "Intro/Promotion/PlayPromo", both(reaches("Menu"), linkOpened(&GameConfig::crossPromoLink)),
     promotionUp},
    {"Splash", {}, "Intro/Promotion/Continue",
     both(reaches("Menu"), [](PlayedScreen& p) { EXPECT_TRUE(p.links().empty()); }), promotionUp},

    // The menu and its three pop-ups.
    {"Menu", {}, "MenuCanvas/TapToContinue", reaches("ShipSelection")},
    {"Menu", {}, "MenuCanvas/SettingsBtn", opens("MenuCanvas/SettingPopup/Panel")},
    {"Menu", {"MenuCanvas/SettingsBtn"}, "MenuCanvas/SettingPopup/Panel/Frame/Sound/MusicBtn",
     [](PlayedScreen& p) { EXPECT_EQ(p.store("Music"), 0); }},
    {"Menu", {"MenuCanvas/SettingsBtn"}, "MenuCanvas/SettingPopup/Panel/Frame/Music/BGMusicBtn",
     [](PlayedScreen& p) {
         EXPECT_EQ(p.store("BGMusic"), 1);
         EXPECT_TRUE(p.sound().BgSound->mute());
     }},
    {"Menu", {"MenuCanvas/SettingsBtn"}, "MenuCanvas/SettingPopup/Panel/Frame/DoneBtn",
     closes("MenuCanvas/SettingPopup/Panel")},
    {"Menu", {}, "MenuCanvas/RateBtn", opens("MenuCanvas/RateUsPopup/Panel")},
    {"Menu", {"MenuCanvas/RateBtn"}, "MenuCanvas/RateUsPopup/Panel/Frame/RateNow",
     [](PlayedScreen& p) {
         EXPECT_EQ(p.store("IsRateUs"), 1);
         ASSERT_EQ(p.links().size(), 1u);
         EXPECT_EQ(p.links().back(), config().storeAppLink());
     }},
    {"Menu", {"MenuCanvas/RateBtn"}, "MenuCanvas/RateUsPopup/Panel/Frame/Share",
     opens("MenuCanvas/RateUsPopup/Panel")}, // the share sheet is the phone's; the pop-up stays
    {"Menu", {"MenuCanvas/RateBtn"}, "MenuCanvas/RateUsPopup/Panel/Frame/CloseBtn",
     closes("MenuCanvas/RateUsPopup/Panel")},
    {"Menu", {}, "MenuCanvas/QuitBtn", opens("MenuCanvas/ExitPopup/Panel")},
    {"Menu", {"MenuCanvas/QuitBtn"}, "MenuCanvas/ExitPopup/Panel/Frame/NoBtn",
     both(closes("MenuCanvas/ExitPopup/Panel"),
          [](PlayedScreen& p) { EXPECT_FALSE(p.world.host().application().quitRequested()); })},
    {"Menu", {"MenuCanvas/QuitBtn"}, "MenuCanvas/ExitPopup/Panel/Frame/YesBtn",
     [](PlayedScreen& p) { EXPECT_TRUE(p.world.host().application().quitRequested()); }},

    // Ship selection: the carousel, buying, watching, the free coins and the yard's showcase.
    {"ShipSelection", {}, "Canvas/TopBar/BackButton", reaches("Menu")},
    {"ShipSelection", {}, "Canvas/RightArrow",
     [](PlayedScreen& p) {
         EXPECT_TRUE(p.showing("Canvas/InfoCard/Info2"));
         EXPECT_FALSE(p.showing("Canvas/InfoCard/Info1"));
         EXPECT_TRUE(p.showing("Canvas/LeftArrow"));
     }},
    {"ShipSelection", {"Canvas/RightArrow"}, "Canvas/LeftArrow",
     [](PlayedScreen& p) {
         EXPECT_TRUE(p.showing("Canvas/InfoCard/Info1"));
         EXPECT_FALSE(p.world.find("Canvas/LeftArrow"));
     }},
    {"ShipSelection", {}, "Canvas/Deck/Owned/PlayBtn",
     both(reaches("LevelSelection"), [](PlayedScreen& p) { EXPECT_EQ(p.store("TruckID"), 0); })},
    {"ShipSelection", {"Canvas/RightArrow"}, "Canvas/Deck/Locked/BuyBtn", opens("Canvas/BuyPanel/BuyConfirm")},
    {"ShipSelection", {"Canvas/RightArrow", "Canvas/Deck/Locked/BuyBtn"}, "Canvas/BuyPanel/BuyConfirm/Card/YesBtn",
     both(coinsUpBy(-5000, kShipCoins),
          [](PlayedScreen& p) {
              EXPECT_EQ(p.store("TruckId1"), 0);
              EXPECT_EQ(p.store("TruckID"), 1);
              EXPECT_TRUE(p.showing("Canvas/Deck/Owned/PlayBtn"));
          })},
    {"ShipSelection", {"Canvas/RightArrow", "Canvas/Deck/Locked/BuyBtn"}, "Canvas/BuyPanel/BuyConfirm/Card/NoBtn",
     both(closes("Canvas/BuyPanel/BuyConfirm"), [](PlayedScreen& p) { EXPECT_EQ(p.store("TruckId1"), 1); })},
    {"ShipSelection", {"Canvas/RightArrow", "Canvas/Deck/Locked/BuyBtn"}, "Canvas/BuyPanel/BuyConfirm/Card/YesBtn",
     both(opens("Canvas/StorePanel/NotEnough"),
          [](PlayedScreen& p) {
              EXPECT_EQ(p.store("TotalCoins"), 10);
              EXPECT_EQ(p.store("TruckId1"), 1);
          }),
     fewCoins},
    {"ShipSelection", {"Canvas/RightArrow", "Canvas/Deck/Locked/BuyBtn", "Canvas/BuyPanel/BuyConfirm/Card/YesBtn"},
     "Canvas/StorePanel/NotEnough/Card/OkBtn", closes("Canvas/StorePanel/NotEnough"), fewCoins},
    {"ShipSelection", {"Canvas/RightArrow"}, "Canvas/Deck/Locked/RewardWatch",
     [](PlayedScreen& p) { EXPECT_EQ(p.store("Train2_video_count"), 2); }},
    {"ShipSelection", {}, "Canvas/TopBar/DownloadNow",
     both(coinsUpBy(3000, kShipCoins),
          [](PlayedScreen& p) {
              EXPECT_FALSE(p.world.find("Canvas/TopBar/DownloadNow"));
              linkOpened(&GameConfig::downloadNowLink)(p);
          })},
    {"ShipSelection", {}, "Canvas/TopBar/FreeCoins", opens(kShare)},
    {"ShipSelection", {"Canvas/TopBar/FreeCoins"}, "Canvas/SharePopup/Panel/Frame/Subscribe",
     both(both(coinsUpBy(2000, kShipCoins), closes(kShare)),
          [](PlayedScreen& p) { EXPECT_EQ(p.store("subscriberStatus"), 1); })},
    {"ShipSelection", {"Canvas/TopBar/FreeCoins"}, "Canvas/SharePopup/Panel/Frame/LikePage",
     both(both(coinsUpBy(1000, kShipCoins), closes(kShare)), [](PlayedScreen& p) { EXPECT_EQ(p.store("fbStatus"), 1); })},
    {"ShipSelection", {"Canvas/TopBar/FreeCoins"}, "Canvas/SharePopup/Panel/Frame/RateGame",
     both(both(coinsUpBy(1500, kShipCoins), closes(kShare)),
          [](PlayedScreen& p) { EXPECT_EQ(p.store("rateMePopUpStatus"), 1); })},
    {"ShipSelection", {"Canvas/TopBar/FreeCoins"}, "Canvas/SharePopup/Panel/Frame/WatchVideo",
     both(coinsUpBy(0, kShipCoins), closes(kShare))},
    {"ShipSelection", {"Canvas/TopBar/FreeCoins"}, "Canvas/SharePopup/Panel/Frame/Share", opens(kShare)},
    {"ShipSelection", {"Canvas/TopBar/FreeCoins"}, "Canvas/SharePopup/Panel/Frame/CloseBtn", closes(kShare)},
    {"ShipSelection", {"Canvas/TopBar/YardBtn"}, "Canvas/ShowcasePopup/Showcase/CloseBtn",
     closes("Canvas/ShowcasePopup/Showcase"), refusedPackage},

    // Level selection with levels 1 and 2 open: the back control, an open level's brief, the
    // locked covers.
    {"LevelSelection", {}, "Canvas/TopBar/BackBtn", reaches("ShipSelection")},
    {"LevelSelection", {}, "Canvas/Grid/Level1",
     both(opens("Canvas/LevelSelectPoup/InfoPanel"),
          [](PlayedScreen&) { EXPECT_EQ(LevelSelectionScript::levelIndexNo, 1); })},
    {"LevelSelection", {"Canvas/Grid/Level1"}, "Canvas/LevelSelectPoup/InfoPanel/PlayButton", reaches("Loading")},
    {"LevelSelection", {"Canvas/Grid/Level1"}, "Canvas/LevelSelectPoup/InfoPanel/CloseBtn",
     closes("Canvas/LevelSelectPoup/InfoPanel")},
    {"LevelSelection", {}, "Canvas/Grid/Level3/Lock3", opens("Canvas/LevelLocked/LockedPanel")},
    {"LevelSelection", {"Canvas/Grid/Level3/Lock3"}, "Canvas/LevelLocked/LockedPanel/Card/OkBtn",
     closes("Canvas/LevelLocked/LockedPanel")},
    {"LevelSelection", {}, "Canvas/Grid/Level10/Lock10", opens("Canvas/ComingSoonPopup/ComingSoonPanel")},
    {"LevelSelection", {"Canvas/Grid/Level10/Lock10"}, "Canvas/ComingSoonPopup/ComingSoonPanel/Card/OkBtn",
     closes("Canvas/ComingSoonPopup/ComingSoonPanel")},

    // A level: the HUD's buttons, the pause pop-up, the complete and the failed panels. Home
    // and Retry of the pause pop-up have tests of their own (LeavingALevelTest).
    {"Level2", {}, "HUD/Buttons/PauseBtn",
     [](PlayedScreen& p) {
         EXPECT_TRUE(p.world.find("HUD/PausePanel/Popup"));
         EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
         EXPECT_EQ(p.sound().SeaSound->volume(), 0.0f);
         p.world.advance(2.0);
         EXPECT_EQ(Time::timeScale(), 0.0f) << "stopped once the pop-up is open";
     }},
    {"Level2", {"HUD/Buttons/PauseBtn"}, "HUD/PausePanel/Popup/Resume",
     both(closes("HUD/PausePanel/Popup"),
          [](PlayedScreen& p) {
              EXPECT_EQ(Time::timeScale(), 1.0f);
              EXPECT_EQ(p.sound().SeaSound->volume(), 1.0f);
          })},
    {"Level2", {}, "HUD/Buttons/CamBtn",
     [](PlayedScreen& p) {
         EXPECT_EQ(p.hud().camCount, 1);
         EXPECT_TRUE(CamSwitchManager::instance->cabin_camera->activeInHierarchy()) << "the cabin view";
     }},
    {"Level2", {}, "HUD/Buttons/HornBtn", [](PlayedScreen& p) { EXPECT_GT(p.oneShots(), 0) << "the horn"; }},
    {"Level2", {}, "HUD/Complete/Body/Next", reaches("Level3"), completeScreen},
    {"Level2", {}, "HUD/Complete/Body/Retry", reaches("Level2"), completeScreen},
    {"Level2", {}, "HUD/Complete/Body/Home", reaches("Menu"), completeScreen},
    {"Level2", {}, "HUD/Failed/Body/Next", reaches("ShipSelection"), tankDry},
    {"Level2", {}, "HUD/Failed/Body/Retry",
     both(reaches("Level2"), [](PlayedScreen& p) { EXPECT_EQ(p.sound().SeaSound->volume(), 1.0f); }), tankDry},
    {"Level2", {}, "HUD/Failed/Body/Home",
     both(reaches("Menu"), [](PlayedScreen& p) { EXPECT_FLOAT_EQ(p.sound().BgSound->volume(), 0.35f); }), tankDry},

    // The tutorial's own control: the stop hint's button lets the slowed game run on, and goes
    // with its hint, its work done.
    {"Level1", {}, "Tutorial/HintCanvas/Stop/StopBtn",
     [](PlayedScreen& p) {
         EXPECT_EQ(Time::timeScale(), 1.0f);
         EXPECT_FALSE(HelpManager::instance->faded->enabled());
         p.world.frame();
         EXPECT_FALSE(p.showing("Tutorial/HintCanvas/Stop/StopBtn"));
     },
     stopHint},
};

class ScreenControls : public ::testing::TestWithParam<Control> {};

TEST_P(ScreenControls, TappedByNameItDoesWhatThePlayerExpects) {
    const Control& c = GetParam();
    ChosenLevel level(2);
    PlayedScreen p;
    ASSERT_NO_FATAL_FAILURE(p.launch(c.screen, {{"TotalLevelUnlocked", 1}}));
    if (c.setup) c.setup(p);
    for (const char* b : c.before) {
        ASSERT_NO_FATAL_FAILURE(p.tap(b));
        p.world.advance(0.3);
    }
    ASSERT_NO_FATAL_FAILURE(p.tap(c.control));
    c.seen(p);
}

std::string rowName(const ::testing::TestParamInfo<Control>& info) {
    std::string name = std::string(info.param.screen) + "_" + info.param.control;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScreenControls, ::testing::ValuesIn(kControls), rowName);

std::string package(const std::string& objects) {
    return R"({"format": "harbor-pilot-content", "version": 1, "objects": )" + objects + "}";
}

// The yard's showcase fetches the content package when it opens and places the package's object
// for this screen on the quay; a package the game refuses places nothing, says so in one line
// and leaves the purse alone. Either way the download notice goes away.
TEST(Showcase, OpeningItPlacesWhatThePackageBringsOrNothingWhenRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        bool placed;
    };
    for (const Case& c : {Case{"a package for this screen", package(R"({"ShipSelection": {"name": "Schooner"}})"), true},
                          Case{"a refused package", "{\"format\": \"something else\"}", false}}) {
        SCOPED_TRACE(c.what);
        PlayedScreen p;
        ASSERT_NO_FATAL_FAILURE(p.launch("ShipSelection"));
        p.cachePackage(c.bytes);
        const int purse = p.store("TotalCoins");
        ASSERT_NO_FATAL_FAILURE(p.tap("Canvas/TopBar/YardBtn"));
        for (int i = 0; i < 300 && p.world.find("Canvas/ShowcasePopup/Showcase/Downloading"); ++i) {
            p.world.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(p.world.find("Canvas/ShowcasePopup/Showcase/Downloading")) << "the notice stays up";
        GameObject* schooner = p.world.find("Schooner");
        EXPECT_EQ(schooner != nullptr, c.placed);
        if (schooner) {
            EXPECT_EQ(schooner->transform().position(), p.world.find("Harbour/ShowcaseSpot")->transform().position());
        } else {
            EXPECT_EQ(p.linesWith("content package refused"), 1);
        }
        EXPECT_EQ(p.store("TotalCoins"), purse);
    }
}

// The download-now reward is paid for the tap on a link the game opens, even where the system
// has no program that opens links.
TEST(DownloadNow, TheRewardIsPaidWhenTheSystemCannotOpenTheLink) {
    PlayedScreen p;
    ASSERT_NO_FATAL_FAILURE(p.launch("ShipSelection"));
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    TempDir nowhere;
    Application desktop(p.world.host().application().config()); // opens links for real
    setenv("PATH", nowhere.path().c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(p.tap("Canvas/TopBar/DownloadNow"));
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(p.linesWith("cannot start xdg-open"), 1);
    EXPECT_EQ(p.store("TotalCoins"), 103000);
    EXPECT_EQ(p.store("downloadNowBtnStatus"), 1);
    EXPECT_FALSE(p.world.find("Canvas/TopBar/DownloadNow"));
}

} // namespace
} // namespace hp::test

// The main menu: first-run settings, its timing, the button dispatcher, the two sound toggles,
// the back key over its three pop-ups, the fade image and quitting.
#include "MenuWorld.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"

namespace hp::test {
namespace {

// Checks the main menu as reached through the "Splash" scene, by way of the store, the menu's own
// element list, the pop-ups and the active scene. open() loads both scenes and sets the menu
// pointer, and must run before a test touches it. tap() calls a button's click directly, with no
// finger position involved. The world is a fixture member, so each test starts with its own store,
// while the loops inside a test share one world and must set up or undo what the previous round
// left.
TEST_F(MenuWorld, AFreshInstallGetsTheDefaultsAndASecondLaunchChangesNothing) {
    const std::pair<const char*, int> defaults[] = {
        {"Control", 0}, {"TotalLevelUnlocked", 0}, {"LevelSelected", 1}, {"Music", 1}, {"FirstRun", 1}};
    open();
    // hasKey() tells a stored 0 from a key that was not written, which matters for the two
    // defaults of 0.
    for (auto [key, value] : defaults)
        EXPECT_TRUE(world.prefs().hasKey(key) && world.prefs().getInt(key) == value) << key;
    EXPECT_EQ(colorOf(menu->MusicBtn.get()), menu->music_ON->color());
    EXPECT_EQ(menu->menu_score->text(), "100000");
    EXPECT_EQ(banners, std::vector<std::string>{"TopRight"});

    // The player turns effects off and progresses; the next launch writes no defaults again.
    world.prefs().setInt("Music", 0);
    // Like the Music value above, 4 and 3 differ from the first-run defaults, so a second writing
    // of the defaults would show.
    world.prefs().setInt("TotalLevelUnlocked", 4);
    world.prefs().setInt("Control", 3);
    world.load("Menu");
    // The reload builds a new menu, so the pointer from open() has to be fetched again before its
    // fields are read.
    menu = static_cast<MenuUi*>(world.find("MenuCanvas")->getComponent("MenuUi"));
    EXPECT_EQ(world.prefs().getInt("Music"), 0);
    EXPECT_EQ(world.prefs().getInt("TotalLevelUnlocked"), 4);
    EXPECT_EQ(world.prefs().getInt("Control"), 3);
    EXPECT_EQ(colorOf(menu->MusicBtn.get()), menu->music_OFF->color());
}

TEST_F(MenuWorld, TapToContinueShowsAtOnceAndTheTitleAfterThreeSeconds) {
    open();
    world.frame();
    EXPECT_TRUE(menu->menuUI[6]->activeSelf());
    EXPECT_FALSE(menu->menuUI[5]->activeSelf());
    // The two waits bracket the three seconds: the title is still off at about 2.8 s and on at
    // about 3.1 s.
    world.advance(2.8);
    EXPECT_FALSE(menu->menuUI[5]->activeSelf());
    world.advance(0.3);
    EXPECT_TRUE(menu->menuUI[5]->activeSelf());
}

TEST_F(MenuWorld, OnlyTapToContinueLeavesTheOtherNamesChangeNothing) {
    open();
    world.frame();
    // Takes the active state of the whole element list, so that a change to an element the test
    // does not name is caught too.
    auto flags = [&] {
        std::vector<bool> f;
        for (const auto& e : menu->menuUI) f.push_back(e->activeSelf());
        return f;
    };
    const auto before = flags();
    for (const char* name : {"SettingsBtn", "CreditsBtn", "RATE", "SettingsBackBtn", "CreditsBackBtn", "", "tapToContinue"}) {
        menu->buttoClick(name);
        // Twice the 0.1 s that a scene change waits, so a change started by one of these names
        // would have happened by the check.
        world.advance(0.2);
        EXPECT_EQ(flags(), before) << name;
        EXPECT_EQ(world.engine().scenes().activeName(), "Menu") << name;
        EXPECT_EQ(GameManager::buttonClick, gameSates::menu) << name;
    }

    tap("TapToContinue");
    EXPECT_FALSE(menu->menuUI[6]->activeSelf());
    EXPECT_TRUE(menu->menuUI[11]->activeSelf());
    EXPECT_TRUE(menu->menuUI[12]->activeSelf());
    EXPECT_EQ(GameManager::buttonClick, gameSates::upgrade);
    world.advance(0.08);
    EXPECT_EQ(world.engine().scenes().activeName(), "Menu") << "the change waits 0.1 s";
    world.advance(0.06);
    EXPECT_EQ(world.engine().scenes().activeName(), "ShipSelection");
}

TEST_F(MenuWorld, TheBackKeyClosesOnePopUpAtATimeOrOffersToQuit) {
    struct Case {
        std::vector<const char*> openBefore;
        std::vector<const char*> openAfter;
        const char* line;
    };
    // The order of closing is settings, rate us, exit, one per press; with none open the key opens
    // the exit pop-up. In the last row settings and rate us are both open, and only settings
    // closes.
    const Case cases[] = {
        {{}, {"ExitPopup"}, "Error!!"},
        {{"ExitPopup"}, {}, "inside exit"},
        {{"SettingPopup", "ExitPopup"}, {"ExitPopup"}, "inside settings"},
        {{"RateUsPopup", "ExitPopup"}, {"ExitPopup"}, "inside Rateus!!"},
        {{"SettingPopup", "RateUsPopup"}, {"RateUsPopup"}, "inside settings"},
    };
    open();
    world.frame();
    const char* roots[] = {"SettingPopup", "RateUsPopup", "ExitPopup"};
    for (const Case& c : cases) {
        // The previous row leaves pop-ups open, so all three are closed before this row's own are
        // opened.
        for (const char* r : roots) Popups::setOpen(world.find(r), false);
        for (const char* r : c.openBefore) Popups::setOpen(world.find(r), true);
        LogCapture log;
        world.input().pressKey(Key::Escape);
        world.frames(2);
        for (const char* r : roots) {
            // Compared as string_view, by content; two const char pointers would compare
            // addresses.
            const bool want = std::find_if(c.openAfter.begin(), c.openAfter.end(),
                                           [&](const char* o) { return std::string_view(o) == r; }) != c.openAfter.end();
            EXPECT_EQ(isOpen(r), want) << c.line << ": " << r;
        }
        EXPECT_EQ(log.count(c.line), 1) << c.line;
    }
    EXPECT_EQ(world.engine().scenes().activeName(), "Menu");
}

TEST_F(MenuWorld, TheSoundToggleFlipsMusicAndTheListener) {
    struct Case {
        int stored;
        int after;
        bool iconOn;
    };
    // Only a stored 1 turns to 0; other values turn to 1, so the odd 5 comes out as on.
    for (const Case& c : {Case{1, 0, false}, Case{0, 1, true}, Case{5, 1, true}}) {
        world.prefs().setInt("Music", c.stored);
        if (!menu) {
            // With FirstRun already stored, opening the menu does not write the first-run settings
            // over the case's value.
            open({{"FirstRun", 1}});
            Popups::setOpen(world.find("SettingPopup"), true);
        }
        tap("SettingPopup/Panel/Frame/Sound/MusicBtn");
        EXPECT_EQ(world.prefs().getInt("Music"), c.after) << c.stored;
        EXPECT_EQ(colorOf(menu->MusicBtn.get()), (c.iconOn ? menu->music_ON : menu->music_OFF)->color()) << c.stored;
        EXPECT_EQ(menu->MusicBtn->getComponentInChildren<Text>()->text(), c.iconOn ? "ON" : "OFF") << c.stored;
        EXPECT_EQ(Camera::main()->gameObject().getComponent<AudioListener>()->enabled(), c.after == 1) << c.stored;
    }
}

TEST_F(MenuWorld, TheMusicToggleFlipsOnlyZeroAndOne) {
    struct Case {
        int stored;
        int after;
        const char* icon; // null: untouched
    };
    open();
    Popups::setOpen(world.find("SettingPopup"), true);
    GameObject* btn = menu->BGMusicBtn.get();
    // Here 1 means muted, so going from 0 to 1 shows the "BgOff" colour. Unlike the sound toggle,
    // an odd value stays as it is: 7 remains 7 and the icon is not redrawn.
    for (const Case& c : {Case{0, 1, "BgOff"}, Case{1, 0, "BgOn"}, Case{7, 7, nullptr}}) {
        // A colour of neither icon, so that a button left untouched can be told from one painted
        // again.
        btn->getComponent<Image>()->setColor(Color(0.1f));
        world.prefs().setInt("BGMusic", c.stored);
        tap("SettingPopup/Panel/Frame/Music/BGMusicBtn");
        EXPECT_EQ(world.prefs().getInt("BGMusic"), c.after) << c.stored;
        EXPECT_EQ(colorOf(btn), c.icon ? colorOf(&obj(c.icon)) : Color(0.1f)) << c.stored;
    }
}

TEST_F(MenuWorld, TheMenuStartsTheMusicOnlyWhenItIsNotMuted) {
    for (int bg : {0, 1}) {
        LogCapture log;
        world.prefs().setInt("BGMusic", bg);
        if (!menu) {
            open();
        } else {
            world.load("Menu");
            menu = static_cast<MenuUi*>(world.find("MenuCanvas")->getComponent("MenuUi"));
        }
        AudioSource* music = SoundManager::instance->BgSound.get();
        EXPECT_EQ(music->isPlaying(), bg == 0) << bg;
        EXPECT_EQ(log.count("bgMusic=" + std::to_string(bg)), 1);
        EXPECT_EQ(colorOf(menu->BGMusicBtn.get()), colorOf(&obj(bg == 0 ? "BgOn" : "BgOff"))) << "the toggle shows the setting";
        // Stopped so that music found playing in the next round could only have been started by
        // that round's load.
        music->stop();
    }
}

TEST_F(MenuWorld, TheButtonSoundTheFadeImageAndQuitting) {
    open();
    world.frame();
    auto oneShots = [&] { return world.host().audio().device().oneShotsPlaying(); };
    const int quiet = oneShots();
    // The sound is chosen by exact name: "button" adds no one-shot, "BTN" adds one.
    menu->PlaySound("button");
    EXPECT_EQ(oneShots(), quiet);
    menu->PlaySound("BTN");
    EXPECT_EQ(oneShots(), quiet + 1);

    GameObject* fade = menu->menuUI[10].get();
    fade->setActive(true);
    // The argument becomes the alpha of a black image: 0.5 gives half-dark, and 0 switches the
    // object off.
    menu->loaderFilling(0.5f);
    EXPECT_TRUE(fade->activeSelf());
    EXPECT_EQ(colorOf(fade), Color(0.0f, 0.0f, 0.0f, 0.5f));
    menu->loaderFilling(0.0f);
    EXPECT_FALSE(fade->activeSelf());

    Popups::setOpen(world.find("ExitPopup"), true);
    tap("ExitPopup/Panel/Frame/YesBtn");
    // Only the request is recorded, so the test itself runs on.
    EXPECT_TRUE(Application::current()->quitRequested());
}

} // namespace
} // namespace hp::test

namespace hp::test {
namespace {

TEST_F(MenuWorld, TheMenusButtonsOpenAndCloseTheirPopUps) {
    struct Case {
        const char* button;
        const char* popup;
        bool openAfter;
    };
    // The rows work in pairs and in this order: each closing button needs the pop-up that the row
    // before it opened.
    const Case cases[] = {
        {"SettingsBtn", "SettingPopup", true},
        {"SettingPopup/Panel/Frame/DoneBtn", "SettingPopup", false},
        {"RateBtn", "RateUsPopup", true},
        {"RateUsPopup/Panel/Frame/CloseBtn", "RateUsPopup", false},
        {"QuitBtn", "ExitPopup", true},
        {"ExitPopup/Panel/Frame/NoBtn", "ExitPopup", false},
    };
    open();
    world.frame();
    for (const Case& c : cases) {
        tap(c.button);
        world.advance(0.3); // the opening clip has played out, as before any finger comes back
        EXPECT_EQ(isOpen(c.popup), c.openAfter) << c.button;
    }
    EXPECT_FALSE(Application::current()->quitRequested());
    EXPECT_EQ(world.engine().scenes().activeName(), "Menu");
}

} // namespace
} // namespace hp::test

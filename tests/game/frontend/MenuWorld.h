#pragma once
// The shipped menu as the program reaches it (the first scene's game state, then "Menu"), with
// the banner request counted instead of sent.
#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "TestWorld.h"
#include "game/core/GameManager.h"
#include "game/frontend/FrontendLinks.h"
#include "game/frontend/MenuUi.h"
#include "game/frontend/Popups.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hp::test {

class MenuWorld : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameClasses();
        GameManager::buttonClick = gameSates::menu;
        FrontendLinks::bannerHook = [this](std::string_view where) { banners.emplace_back(where); };
    }
    void TearDown() override { FrontendLinks::bannerHook = nullptr; }

    /// The launch path up to the menu's first frame, with these store values already in place.
    void open(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        for (auto [k, v] : keys) world.prefs().setInt(k, v);
        world.load("Splash");
        world.load("Menu");
        menu = static_cast<MenuUi*>(world.find("MenuCanvas")->getComponent("MenuUi"));
        ASSERT_NE(menu, nullptr);
    }
    GameObject& obj(const char* name) { return *world.engine().findAny(name); }
    /// Taps a button of the menu the way a finger does: its authored handlers run.
    void tap(const char* path) {
        GameObject* b = world.find(std::string("MenuCanvas/") + path);
        ASSERT_NE(b, nullptr) << path;
        b->getComponent<Button>()->click();
    }
    bool isOpen(const char* popupRoot) { return Popups::isOpen(world.find(popupRoot)); }
    Color colorOf(GameObject* go) { return go->getComponent<Image>()->color(); }

    TestWorld world;
    MenuUi* menu = nullptr;
    std::vector<std::string> banners;
};

} // namespace hp::test

/*
 * Runs the main menu. awake publishes the instance, and start then writes first-run settings if
 * needed, matches icons and coin total to the store, and schedules the title. The store holds the
 * two sound settings with opposite meanings: Music is on at 1, BGMusic is on at 0. Each toggle
 * writes its setting first and then redraws its icon. Buttons arrive by name in buttoClick, where
 * only "TapToContinue" has an action, which leaves for ship selection.
 */
#include "game/frontend/MenuUi.h"

#include <array>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/frontend/FrontendLinks.h"
#include "game/frontend/Popups.h"
#include "platform/runtime/Log.h"
#include "platform/services/Application.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hp {

const ClassInfo& MenuUi::staticClass() {
    // start schedules showTitle by this string, so the registered name and the one given to invoke
    // must stay the same.
    static const ClassInfo info = ClassBuilder<MenuUi>("MenuUi")
                                      .field("btnClick", &MenuUi::btnClick)
                                      .field("menuUI", &MenuUi::menuUI)
                                      .field("music_ON", &MenuUi::music_ON)
                                      .field("music_OFF", &MenuUi::music_OFF)
                                      .field("BGmusic_ON", &MenuUi::BGmusic_ON)
                                      .field("BGmusic_OFF", &MenuUi::BGmusic_OFF)
                                      .field("MusicBtn", &MenuUi::MusicBtn)
                                      .field("BGMusicBtn", &MenuUi::BGMusicBtn)
                                      .field("menu_score", &MenuUi::menu_score)
                                      .field("pipeAudio", &MenuUi::pipeAudio)
                                      .field("gearSound", &MenuUi::gearSound)
                                      .field("title", &MenuUi::title)
                                      .field("settingsBox", &MenuUi::settingsBox)
                                      .field("RateUs", &MenuUi::RateUs)
                                      .field("ExitPopup", &MenuUi::ExitPopup)
                                      .method("init", &MenuUi::init)
                                      .method("showTitle", &MenuUi::showTitle)
                                      .method("InitDefaultSettings", &MenuUi::InitDefaultSettings)
                                      .method("menuSoundEffects", &MenuUi::menuSoundEffects)
                                      .method("CheckMusic", &MenuUi::CheckMusic)
                                      .method("SwitchMusicControl", &MenuUi::SwitchMusicControl)
                                      .method("BackgroundMusic", &MenuUi::BackgroundMusic)
                                      .method("PlaySound", &MenuUi::PlaySound)
                                      .method("loaderFilling", &MenuUi::loaderFilling)
                                      .method("Exit", &MenuUi::Exit)
                                      .method("buttoClick", &MenuUi::buttoClick);
    return info;
}

namespace {

void effect(Sounds s) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayOneShot(s);
}

/// A toggle's icon: the button's image takes the icon's picture and colour, and its caption
/// the icon's caption when both have one ("ON", "OFF").
void showIcon(GameObject* button, const Image* icon) {
    // Without a button, an image on it or an icon, the toggle keeps its present look.
    Image* face = button ? button->getComponent<Image>() : nullptr;
    if (!face || !icon) return;
    face->setSprite(icon->sprite());
    face->setColor(icon->color());
    // The caption is optional: picture and colour are already copied, and the label changes only
    // when both sides have a Text.
    const Text* caption = icon->gameObject().getComponentInChildren<Text>();
    if (Text* label = button->getComponentInChildren<Text>(); label && caption) label->setText(caption->text());
}

} // namespace

// An index past the end and an empty slot both give null, so callers need one check and a scene
// may leave out any of the objects.
GameObject* MenuUi::element(std::size_t index) const {
    return index < menuUI.size() ? menuUI[index].get() : nullptr;
}

// Set in awake, ahead of start, so that a coin refresh can reach this menu through FrontendLinks.
void MenuUi::awake() { instance = this; }

void MenuUi::start() {
    // Reading this before init is sound because the first-run settings do not write BGMusic.
    const int bg = GameStore::getInt(GameEnums::BGMusic);
    log().info("bgMusic={}", bg);
    init();
    invoke("showTitle", 3.0f);
    // Zero means the music is on, the reverse of the Music setting.
    if (bg == 0)
        if (SoundManager* sm = SoundManager::instance.get(); sm && sm->BgSound) sm->BgSound->play();
    FrontendLinks::showBanner("TopRight");
}

void MenuUi::update() { Popups::backKey(engine(), settingsBox, RateUs, ExitPopup); }

// Brings up the tap prompt at once, while the title waits for the delay set in start.
void MenuUi::init() {
    startSequence(menuSoundEffects());
    InitDefaultSettings();
}

void MenuUi::showTitle() {
    if (GameObject* t = element(5)) t->setActive(true);
}

void MenuUi::InitDefaultSettings() {
    // Only a store without the key gets these values, so a returning player's progress and choices
    // are kept.
    if (!GameStore::hasKey(GameEnums::FirstRun)) {
        GameStore::setInt(GameEnums::Control, 0);
        GameStore::setInt(GameEnums::TotalLevelUnlocked, 0);
        GameStore::setInt(GameEnums::LevelSelected, 1);
        GameStore::setInt(GameEnums::Music, 1);
        // Written last: if the steps before it are cut short, the key is still missing and the
        // whole block runs again next time.
        GameStore::setInt(GameEnums::FirstRun, 1);
    }
    // Must follow the block above, so that a first run finds Music at 1 and shows the ON icon.
    CheckMusic();
    // The music toggle shows the stored setting from the start too, not only once pressed.
    if (const int bg = GameStore::getInt(GameEnums::BGMusic); bg == 0)
        showIcon(BGMusicBtn.get(), BGmusic_ON.get());
    else if (bg == 1)
        showIcon(BGMusicBtn.get(), BGmusic_OFF.get());
    showCoins();
}

void MenuUi::showCoins() {
    // The key is spelled out here, so it has to match the name under which the game state keeps
    // the balance.
    if (menu_score) menu_score->setText(std::to_string(GameStore::getInt("TotalCoins")));
}

// The co_await makes this a coroutine, which is what startSequence takes; after the one-frame wait
// nothing more happens.
Sequence MenuUi::menuSoundEffects() {
    if (GameObject* tap = element(6)) tap->setActive(true);
    co_await nextFrame();
}

// Redraws from the stored value and then lets the sound manager apply it, so the setting must be
// stored before this is called. A value other than 0 or 1 leaves the icon as it was.
void MenuUi::CheckMusic() {
    const int music = GameStore::getInt(GameEnums::Music);
    if (music == 0)
        showIcon(MusicBtn.get(), music_OFF.get());
    else if (music == 1)
        showIcon(MusicBtn.get(), music_ON.get());
    if (SoundManager* sm = SoundManager::instance.get()) sm->CheckMusicStatus();
}

void MenuUi::SwitchMusicControl() {
    // Any value but 1 turns into 1: 1 becomes 0, 0 becomes 1, and a stray 7 also becomes 1.
    GameStore::setInt(GameEnums::Music, GameStore::getInt(GameEnums::Music) == 1 ? 0 : 1);
    CheckMusic();
}

void MenuUi::BackgroundMusic() {
    // Only the setting and its icon: the sound manager mutes the music every frame while it is 1.
    const int bg = GameStore::getInt(GameEnums::BGMusic);
    // Here 1 means off, so this branch turns the music on. Any value other than 0 or 1 changes
    // neither setting nor icon, unlike SwitchMusicControl.
    if (bg == 1) {
        GameStore::setInt(GameEnums::BGMusic, 0);
        showIcon(BGMusicBtn.get(), BGmusic_ON.get());
    } else if (bg == 0) {
        GameStore::setInt(GameEnums::BGMusic, 1);
        showIcon(BGMusicBtn.get(), BGmusic_OFF.get());
    }
}

void MenuUi::PlaySound(std::string sound_name) {
    // Plays only for the name "BTN" and only while sound effects are on; other names are ignored.
    if (sound_name == "BTN" && GameStore::getInt(GameEnums::Music) == 1) effect(Sounds::INGAMEPOPUP);
}

void MenuUi::loaderFilling(float newValue) {
    GameObject* fade = element(10);
    if (!fade) return;
    // The value is the alpha of a black image: 1 covers the screen's content fully, 0.5 half.
    if (Image* img = fade->getComponent<Image>()) img->setColor(Color(0.0f, 0.0f, 0.0f, newValue));
    // An exact test: only 0 itself, the end of a fade-in, switches the object off, while 0.01
    // leaves it active and almost clear.
    if (newValue == 0.0f) fade->setActive(false);
}

void MenuUi::Exit() {
    // Asks the application to quit; without a current one, nothing happens.
    if (Application* app = Application::current()) app->requestQuit();
}

void MenuUi::buttoClick(std::string btnName) {
    struct Handler {
        std::string_view name;
        void (MenuUi::*action)(); // null: recognised, the scene's own wiring does the rest
    };
    // An entry with a null action and a name not listed at all both end without doing anything
    // here; adding a button with behaviour means adding a row with its method.
    static constexpr std::array<Handler, 6> kHandlers{{
        {"TapToContinue", &MenuUi::tapToContinue},
        {"SettingsBtn", nullptr},
        {"CreditsBtn", nullptr},
        {"RATE", nullptr},
        {"SettingsBackBtn", nullptr},
        {"CreditsBackBtn", nullptr},
    }};
    for (const Handler& h : kHandlers)
        if (h.name == btnName) {
            if (h.action) (this->*h.action)();
            return;
        }
}

void MenuUi::tapToContinue() {
    // The prompt gives way to the leaving objects before the change is requested, so the screen
    // responds while the change is pending.
    if (GameObject* tap = element(6)) tap->setActive(false);
    if (GameObject* e = element(12)) e->setActive(true);
    if (GameObject* e = element(11)) e->setActive(true);
    GameManager::buttonClick = gameSates::upgrade;
    // Needs the game manager: unlike FrontendSteps::changeScene, there is no fallback that loads
    // the scene without one.
    if (GameManager* gm = GameManager::instance.get()) gm->startSequence(gm->changeScene("ShipSelection"));
    effect(Sounds::POPUP);
}

} // namespace hp

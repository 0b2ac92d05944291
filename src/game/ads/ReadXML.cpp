/*
 * Copies the promotion and rating settings from the game's configuration into class-wide values,
 * and moves on to the menu after a delay. awake() and the screens that need the settings both go
 * through ensureSettings(); the first call that finds an application fills them, and
 * settingsLoaded_ turns later calls away. start() launches the timed sequence that loads the menu.
 */
#include "game/ads/ReadXML.h"

#include "platform/services/Application.h"
#include "platform/ui/Image.h"

namespace hp {

const ClassInfo& ReadXML::staticClass() {
    static const ClassInfo info = ClassBuilder<ReadXML>("ReadXML")
                                      .field("isPortrait", &ReadXML::isPortrait)
                                      .field("crossPromoImage", &ReadXML::crossPromoImage)
                                      .field("img", &ReadXML::img)
                                      .field("crossImageSprite", &ReadXML::crossImageSprite)
                                      .field("donwloadNowImageSprite", &ReadXML::donwloadNowImageSprite)
                                      .field("CrossPopUp", &ReadXML::CrossPopUp)
                                      .field("LoadingPopUp", &ReadXML::LoadingPopUp)
                                      .field("game_id", &ReadXML::game_id)
                                      .field("myRect", &ReadXML::myRect)
                                      .field("onlyonce", &ReadXML::onlyonce)
                                      .field("onlyonceagain", &ReadXML::onlyonceagain)
                                      .field("promogameID", &ReadXML::promogameID)
                                      .field("downloadnow_link", &ReadXML::downloadnow_link)
                                      .field("downloadOtherGameImage1", &ReadXML::downloadOtherGameImage1)
                                      .field("downloadOtherGameImage2", &ReadXML::downloadOtherGameImage2)
                                      .field("downloadOtherGameImage3", &ReadXML::downloadOtherGameImage3)
                                      .field("isSkip", &ReadXML::isSkip)
                                      .method("SkipCrossAd", &ReadXML::SkipCrossAd);
    return info;
}

// Overwrites the values on every call, unlike ensureSettings(). It sets the flag itself, so
// settings passed in directly are not replaced later by the running application's.
void ReadXML::loadSettings(const GameConfig& c) {
    settingsLoaded_ = true;
    crossPromoLink = c.crossPromoLink;
    rateme_text = c.ratemeText;
    rateme_id = c.ratemeId;
    downloadNow_gotolink = c.downloadNowLink;
    downloadOtherGameImage1_Link = c.otherGameLinks[0];
    downloadOtherGameImage2_Link = c.otherGameLinks[1];
    downloadOtherGameImage3_Link = c.otherGameLinks[2];
    // Replaces the whole list, so its length becomes that of the configured one; readers should
    // check an index against size().
    imgDownloadOtherGame.assign(c.otherGameImages.begin(), c.otherGameImages.end());
}

void ReadXML::ensureSettings() {
    if (settingsLoaded_) return;
    // With no application yet the flag stays false, so a later call tries again.
    if (const Application* app = Application::current()) {
        loadSettings(app->config());
        settingsLoaded_ = true;
    }
}

void ReadXML::awake() {
    ensureSettings();
}

void ReadXML::start() {
    isSkip = false;
    startSequence(SkipCrossAd());
}

Sequence ReadXML::SkipCrossAd() {
    co_await waitSeconds(4.0f);
    engine().scenes().load("Menu");
    // Set only after the load has been requested, so true means the wait is over and the menu was
    // asked for.
    isSkip = true;
}

} // namespace hp

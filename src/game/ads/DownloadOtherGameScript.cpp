/*
 * Runs the promotion tiles from ReadXML's class-wide settings and one stored flag per tile.
 * onEnable() has the settings filled before it sets the pictures, start() hides the tiles whose
 * flag is 1, and onBtnClick() opens the link, sets the flag and closes the panel. Tile k,
 * kTiles[k] and picture k belong together, so the three must keep the same order.
 */
#include "game/ads/DownloadOtherGameScript.h"

#include "game/ads/ReadXML.h"
#include "platform/services/Application.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Image.h"

#include <string>

namespace hp {
namespace {

struct Tile {
    // Points at the setting instead of copying it: the table is built before the settings are
    // filled, and a press must see the current link.
    std::string* link;
    const char* statusKey;
};

const Tile kTiles[] = {
    {&ReadXML::downloadOtherGameImage1_Link, "downloadOtherGameStatus1"},
    {&ReadXML::downloadOtherGameImage2_Link, "downloadOtherGameStatus2"},
    {&ReadXML::downloadOtherGameImage3_Link, "downloadOtherGameStatus3"},
};

} // namespace

const ClassInfo& DownloadOtherGameScript::staticClass() {
    static const ClassInfo info =
        ClassBuilder<DownloadOtherGameScript>("DownloadOtherGameScript")
            .field("showDownloadOtherGamesImage", &DownloadOtherGameScript::showDownloadOtherGamesImage)
            .method("onBtnClick", &DownloadOtherGameScript::onBtnClick);
    return info;
}

GameObject* DownloadOtherGameScript::tile(int k) const {
    // The list is a registered field, so it may be shorter than three or hold empty slots; callers
    // get null for those and skip them.
    if (k < 0 || k >= static_cast<int>(showDownloadOtherGamesImage.size())) return nullptr;
    Image* img = showDownloadOtherGamesImage[static_cast<std::size_t>(k)].get();
    return img ? &img->gameObject() : nullptr;
}

void DownloadOtherGameScript::onEnable() {
    ReadXML::ensureSettings();
    for (int k = 0; k < 3; ++k) {
        GameObject* t = tile(k);
        const auto& pictures = ReadXML::imgDownloadOtherGame;
        if (!t || !t->activeInHierarchy() || static_cast<std::size_t>(k) >= pictures.size()) continue;
        // Only the sprite changes: the tile keeps its rectangle and pivot.
        if (const std::string& picture = pictures[static_cast<std::size_t>(k)]; !picture.empty())
            showDownloadOtherGamesImage[static_cast<std::size_t>(k)]->setSprite(picture);
    }
}

void DownloadOtherGameScript::start() {
    for (int k = 0; k < 3; ++k)
        if (GameStore::getInt(kTiles[k].statusKey) == 1)
            if (GameObject* t = tile(k)) t->setActive(false);
}

void DownloadOtherGameScript::onBtnClick(int btnNo) {
    if (btnNo < 0 || btnNo > 2) return;
    const Tile& t = kTiles[btnNo];
    // With no link set the press changes nothing: the tile stays, its flag is not stored and the
    // panel remains open.
    if (t.link->empty()) return;
    if (Application* app = Application::current()) app->openURL(*t.link);
    if (GameObject* go = tile(btnNo)) go->setActive(false);
    GameStore::setInt(t.statusKey, 1);
    gameObject().setActive(false);
}

} // namespace hp

#pragma once
// Up to three tiles promoting the maker's other games. A tile opens its store link once, is then
// hidden for good (its status key in the store) and closes the panel.
#include "platform/runtime/Engine.h"

#include <vector>

namespace hp {

class Image;

class DownloadOtherGameScript : public Behaviour {
    HP_CLASS(DownloadOtherGameScript)
  public:
    /// The three tiles.
    std::vector<Ref<Image>> showDownloadOtherGamesImage = std::vector<Ref<Image>>(3);

    /// Puts the promotion pictures on the visible tiles.
    void onEnable() override;
    /// Hides the tiles already used.
    void start() override;
    /// Tile 0, 1 or 2 pressed; any other number does nothing.
    void onBtnClick(int btnNo);

  private:
    GameObject* tile(int k) const;
};

} // namespace hp

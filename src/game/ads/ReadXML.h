#pragma once
// The cross-promotion settings the other screens read (class-wide, filled from the game's
// configuration), and, where it is placed, the hand-over to the main menu 4 s after it starts.
#include "platform/runtime/Engine.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace hp {

struct GameConfig;
class Image;

class ReadXML : public Behaviour {
    HP_CLASS(ReadXML)
  public:
    // Class-wide settings; an empty value is unset.
    static inline std::string crossPromoLink;
    static inline std::string rateme_text;
    static inline std::string rateme_id; ///< "0" pays coins for rating
    static inline std::string downloadNow_gotolink;
    static inline std::string downloadOtherGameImage1_Link;
    static inline std::string downloadOtherGameImage2_Link;
    static inline std::string downloadOtherGameImage3_Link;
    /// Promotion pictures (sprite names) of tiles 1 to 3; 3 empty slots until set.
    static inline std::vector<std::string> imgDownloadOtherGame = std::vector<std::string>(3);

    /// Fills the class-wide settings from `config`.
    static void loadSettings(const GameConfig& config);
    /// Fills them from the running application's configuration, the first time only (later
    /// calls keep what is there). Screens that read the settings call it first.
    static void ensureSettings();

    // Declared for the scenes that author them; nothing reads them.
    static inline std::string xmlDoc, xmlDoc1, imgdownloadnow, promocode;
    static inline bool onlyOnce = false;
    bool isPortrait = false;
    std::string crossPromoImage;
    std::string img;
    Ref<Image> crossImageSprite, donwloadNowImageSprite;
    Ref<GameObject> CrossPopUp, LoadingPopUp;
    int game_id = 0;
    glm::vec4 myRect{0.0f};
    bool onlyonce = false, onlyonceagain = false;
    std::string promogameID, downloadnow_link, downloadOtherGameImage1, downloadOtherGameImage2,
        downloadOtherGameImage3;

    /// False while the 4-second timer runs, true once it has moved on.
    bool isSkip = false;

    void awake() override;
    void start() override;
    /// Waits 4 s of game time, then loads "Menu".
    Sequence SkipCrossAd();

  private:
    static inline bool settingsLoaded_ = false;
};

} // namespace hp

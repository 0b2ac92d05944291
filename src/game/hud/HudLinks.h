#pragma once
// Seams to components that live in other modules (level selection, camera switcher, tutorial,
// advertising). Each module that owns one sets its entry when it registers; an empty entry
// means that component is not part of the build, and the HUD leaves that step out.
#include <functional>
#include <string_view>

namespace hp {

struct HudLinks {
    /// The chosen level number, 1-based (level selection's class-wide value).
    static inline int* levelIndexNo = nullptr;
    /// Applies the view for the HUD's camCount.
    static inline std::function<void()> switchCamera;
    /// Asks for an interstitial advertisement.
    static inline std::function<void()> showInterstitial;
    /// Whether a tutorial controller lives in the level, and its two calls.
    static inline std::function<bool()> hasTutorial;
    static inline std::function<void(std::string_view)> hideFaded;
    static inline std::function<void(std::string_view)> showTutorial;

    /// The level number, 0 while no level selection is linked in.
    static int level() { return levelIndexNo ? *levelIndexNo : 0; }
    static bool tutorial() { return hasTutorial && hasTutorial(); }
};

} // namespace hp

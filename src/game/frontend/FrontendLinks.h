#pragma once
// Seams from the front end to components that may be missing from the build: the
// advertising manager and the ship-selection screen. Each call reaches them by class name, so a
// build (or a test) without them simply skips it.
#include <functional>
#include <string_view>

namespace hp {

class Engine;

struct FrontendLinks {
    /// Replaces the banner request (tests count it); empty: ask the advertising manager by name.
    static inline std::function<void(std::string_view position)> bannerHook;

    /// Asks for the banner at "TopRight" or "BottomCenter"; nothing when no manager is linked in.
    static void showBanner(Engine& engine, std::string_view position);
    /// Shows the coin total in the coin label of the screen that is up: ship selection's, or
    /// the menu's when the pop-up sits on the menu.
    static void refreshCoinLabel(Engine& engine);
};

} // namespace hp

#pragma once
// The front end's banner request (which a test may replace) and the coin label of whichever
// screen is up.
#include <functional>
#include <string_view>

namespace hp {

struct FrontendLinks {
    /// Replaces the banner request (tests count it); empty: ask the advertising manager by name.
    static inline std::function<void(std::string_view position)> bannerHook;

    /// Asks for the banner at "TopRight" or "BottomCenter"; nothing without an advertising manager.
    static void showBanner(std::string_view position);
    /// Shows the coin total in the coin label of the screen that is up: ship selection's, or
    /// the menu's when the pop-up sits on the menu.
    static void refreshCoinLabel();
};

} // namespace hp

#pragma once
// Share and rate controls anywhere in the front end: hands a link to the game to the system's
// share mechanism (the clipboard on the desktop) and opens the game in the store.
#include <string>

#include "platform/runtime/Engine.h"

namespace hp {

class ShareAndRate : public Behaviour {
    HP_CLASS(ShareAndRate)
public:
    // Authored.
    std::string subject = "Share game to friends"; ///< held; nothing reads it
    /// The store page's link up to the package id; empty takes the configured prefix.
    std::string body;

    void OnAndroidTextSharingClick();
    /// At the end of the frame: shares body + package id under the product name.
    Sequence ShareAndroidText();
    void OniOSTextSharingClick() {} ///< not offered on other systems
    /// Records "IsRateUs" = 1 and opens the store's app link for the game. Pays nothing.
    void RateUs();
};

} // namespace hp

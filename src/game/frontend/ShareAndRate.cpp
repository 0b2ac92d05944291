/*
 * Offers a share action and a rate action to buttons that call them by name. A share click starts
 * a sequence that waits for the end of the frame, builds one line of text from the application's
 * configuration and hands it over; the rate action stores its flag and opens the store link if
 * there is one.
 */
#include "game/frontend/ShareAndRate.h"

#include "platform/services/Application.h"
#include "platform/store/GameStore.h"

namespace hp {

const ClassInfo& ShareAndRate::staticClass() {
    static const ClassInfo info = ClassBuilder<ShareAndRate>("ShareAndRate")
                                      .field("subject", &ShareAndRate::subject)
                                      .field("body", &ShareAndRate::body)
                                      .method("OnAndroidTextSharingClick", &ShareAndRate::OnAndroidTextSharingClick)
                                      .method("ShareAndroidText", &ShareAndRate::ShareAndroidText)
                                      .method("OniOSTextSharingClick", &ShareAndRate::OniOSTextSharingClick)
                                      .method("RateUs", &ShareAndRate::RateUs);
    return info;
}

void ShareAndRate::OnAndroidTextSharingClick() { startSequence(ShareAndroidText()); }

Sequence ShareAndRate::ShareAndroidText() {
    co_await endOfFrame();
    Application* app = Application::current();
    if (!app) co_return;
    // An authored body wins over the configured prefix. The package id is appended directly, so
    // the prefix must end where the id begins.
    const std::string& prefix = body.empty() ? app->config().storeWebPrefix : body;
    if (prefix.empty()) co_return; // no store link configured: nothing worth sharing
    app->shareText(app->productName() + ": " + prefix + app->packageId());
}

void ShareAndRate::RateUs() {
    // The flag is stored before the link is tried, so it is set even when no application or link
    // is available.
    GameStore::setInt("IsRateUs", 1);
    if (Application* app = Application::current(); app && !app->config().storeAppLink().empty())
        app->openURL(app->config().storeAppLink());
}

} // namespace hp

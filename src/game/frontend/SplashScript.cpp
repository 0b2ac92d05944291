#include "game/frontend/SplashScript.h"

#include "platform/services/Application.h"
#include "platform/video/VideoPlayer.h"

namespace hp {

const ClassInfo& SplashScript::staticClass() {
    static const ClassInfo info = ClassBuilder<SplashScript>("SplashScript")
                                      .method("StartGame", &SplashScript::StartGame)
                                      .method("IntroOver", &SplashScript::IntroOver);
    return info;
}

void SplashScript::awake() {
    instance = this;
    // A video that does not open logs its own line and ends at once, so the menu still follows.
    if (VideoPlayer* intro = getComponent<VideoPlayer>())
        intro->play();
    else {
        engine().logOnce("SplashScript on '" + gameObject().path() + "': no VideoPlayer for the intro");
        IntroOver();
    }
}

void SplashScript::StartGame(bool promoClicked) {
    if (promoClicked)
        if (Application* app = Application::current(); app && !app->config().crossPromoLink.empty())
            app->openURL(app->config().crossPromoLink);
    engine().scenes().load("Menu");
}

void SplashScript::IntroOver() { StartGame(false); }

} // namespace hp

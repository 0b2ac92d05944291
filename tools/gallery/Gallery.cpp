// The whole game as pictures: every scene, every camera view of every level, the squall on
// Level 3, night on Level 6 and both outcome panels, drawn offscreen at each screen size asked for, into one folder.
//   hp_gallery OUTDIR 1280x720 540x960 ...      (tools/gallery/gallery runs it for every size)
// Frames are a tenth of a second long, so a few seconds of play cost few draws.
#include "game/GameClasses.h"
#include "platform/app/GameHost.h"
#include "platform/app/InputScript.h"
#include "game/hud/IngameUiManager.h"
#include "game/level/LevelManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Picture.h"
#include "platform/store/GameStore.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hp {
namespace {

constexpr float kStep = 0.1f;
// The name at index n labels the picture taken after n presses of CamBtn, so this order has to
// match the order in which the game steps through its views.
constexpr const char* kViews[] = {"follow", "cabin", "side", "top"};
constexpr const char* kScreens[] = {"Splash", "Menu", "ShipSelection", "LevelSelection", "Loading", "SeaTrial",
                                    "SetPieceYard"};

struct Size {
    int width = 0, height = 0;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Takes the pictures for one screen size. Each scene or level gets a session of its own, and a
// failure is reported and counted rather than thrown, so the remaining pictures are still drawn.
// The context and renderer are borrowed and must outlive the gallery.
class Gallery {
  public:
    Gallery(std::filesystem::path dir, Size size, OffscreenContext& context, GlRenderer& renderer)
        : dir_(std::move(dir)), size_(size), context_(context), renderer_(renderer) {}

    int failures() const { return failures_; }

    void screens() {
        for (const char* scene : kScreens)
            session([&](GameHost& host) {
                // session() has already loaded Splash, so that scene only needs time to run.
                if (std::string(scene) != "Splash") {
                    prepareDirectScene(scene);
                    host.engine().scenes().load(scene);
                }
                run(host, 3.0);
                shoot(scene);
            });
    }

    /// Each level in each view, tapping CAM as a player would.
    void levels() {
        for (int n = 1; n <= 10; ++n)
            session([&](GameHost& host) {
                const std::string level = "Level" + std::to_string(n);
                enter(host, level);
                InputScriptPlayer hands(host.engine(), host.script(), host.ui(), {});
                for (int view = 0; view < 4; ++view) {
                    // The first view is the one the level opens in; each later one takes a single
                    // press and a second for the change to show.
                    if (view > 0) {
                        hands.perform({0.0, InputCommand::Kind::Button, 0.0f, {}, "CamBtn"});
                        run(host, 1.0);
                    }
                    shoot(level + "-" + kViews[view]);
                }
            });
        session([&](GameHost& host) {
            enter(host, "Level6");
            // Comes on top of the 3 seconds enter() has run, so the picture shows the level 50
            // seconds in.
            run(host, 47.0); // dusk has fallen
            shoot("Level6-night");
        });
        session([&](GameHost& host) {
            enter(host, "Level3");
            LevelManager* weather = LevelManager::instance.get();
            // complain() returns nothing, so this leaves only the session's body; the session
            // still cleans up.
            if (!weather) return complain("Level3 has no level manager");
            weather->StormTideOn(); // as the squall's volume does when the ship sails in
            run(host, 6.0);
            shoot("Level3-storm");
        });
    }

    void panels() {
        session([&](GameHost& host) {
            enter(host, "Level2");
            IngameUiManager* hud = IngameUiManager::instance.get();
            if (!hud) return complain("Level2 has no HUD");
            hud->fuelBarValue(0.0f); // the tank runs dry
            run(host, 5.0);
            shoot("Level2-failed");
        });
        session([&](GameHost& host) {
            enter(host, "Level2");
            IngameUiManager* hud = IngameUiManager::instance.get();
            if (!hud) return complain("Level2 has no HUD");
            hud->isGameOver = true;
            hud->startSequence("showLevelCompleteScreen");
            run(host, 5.0);
            shoot("Level2-complete");
        });
    }

  private:
    // Gives the body a new host over an in-memory store, with Splash loaded, so nothing done for
    // one picture carries into the next.
    void session(const std::function<void(GameHost&)>& body) {
        Prefs prefs = Prefs::inMemory();
        GameStore::install(&prefs);
        {
            // The inner block destroys the host while the store is still installed; prefs,
            // declared outside it, outlives both.
            GameHost host(HostSettings{HARBOR_ASSET_DIR, true, &renderer_, &context_});
            if (!host.installScenes()) {
                complain("the scenes do not install");
            } else {
                host.engine().scenes().load("Splash");
                // Runs exactly one frame, since the time reaches kStep after the first pass.
                run(host, kStep);
                body(host);
            }
        }
        GameStore::install(nullptr);
    }

    void enter(GameHost& host, const std::string& level) {
        prepareDirectScene(level);
        host.engine().scenes().load(level);
        run(host, 3.0);
    }

    static void run(GameHost& host, double seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame: 3.0 seconds
        // gives 30 frames.
        for (double t = 0; t < seconds - 1e-6; t += kStep) host.engine().frame(kStep);
    }

    // Saves the frame last drawn, so run() has to come first. For example, "Level1-follow" at
    // 1280x720 becomes Level1-follow-1280x720.png.
    void shoot(const std::string& what) {
        Picture p;
        std::string error;
        const std::filesystem::path file = dir_ / (what + "-" + size_.name() + ".png");
        // Only writePng is given the error string, and it is skipped when the pixels cannot be
        // read, so an empty string then stands for a failed read.
        if (!renderer_.readPixels(p) || !writePng(p, file.string(), &error))
            return complain(file.string() + ": " + (error.empty() ? "cannot read the frame" : error));
        std::printf("%s\n", file.string().c_str());
    }

    void complain(const std::string& what) {
        std::fprintf(stderr, "gallery: %s\n", what.c_str());
        ++failures_;
    }

    std::filesystem::path dir_;
    Size size_;
    OffscreenContext& context_;
    GlRenderer& renderer_;
    int failures_ = 0;
};

// Both sides must lie between 16 and 8192: 1280x720 passes, 8x600 does not. The output may be
// changed even when the result is false.
bool parseSize(const std::string& text, Size& out) {
    return std::sscanf(text.c_str(), "%dx%d", &out.width, &out.height) == 2 && out.width >= 16 &&
           out.height >= 16 && out.width <= 8192 && out.height <= 8192;
}

} // namespace
} // namespace hp

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hp_gallery OUTDIR WxH [WxH...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    hp::registerGameClasses();
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        hp::Size size;
        if (!hp::parseSize(argv[i], size)) {
            std::fprintf(stderr, "gallery: '%s' is not WIDTHxHEIGHT\n", argv[i]);
            // Sizes are checked as they are reached, so the pictures of earlier sizes are already
            // written when a bad one ends the run.
            return 2;
        }
        std::string error;
        auto context = hp::OffscreenContext::create(size.width, size.height, &error);
        // Made only when there is a context, and declared after it, so it is destroyed first.
        auto renderer = context ? hp::GlRenderer::create(*context, &error) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "gallery: cannot draw offscreen at %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        hp::Gallery gallery(dir, size, *context, *renderer);
        gallery.screens();
        gallery.levels();
        gallery.panels();
        failures += gallery.failures();
    }
    // A picture that failed gives 1, after every size has been tried; bad arguments give 2.
    return failures ? 1 : 0;
}

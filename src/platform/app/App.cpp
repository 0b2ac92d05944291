#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "app/GameHost.h"
#include "runtime/SceneLoader.h"
#include "store/PlayerPrefs.h"
#include "store/Prefs.h"

#ifndef HARBOR_VERSION
#define HARBOR_VERSION "0.0.0"
#endif

namespace hp {

namespace fs = std::filesystem;

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

fs::path assetDir() {
    if (const char* dir = std::getenv("HARBOR_ASSETS"); dir && *dir) return dir;
    return HARBOR_ASSET_DIR;
}

/// Loads every scene of the build and every template; prints each problem.
int validate(const RegisterClasses& registerClasses) {
    registerClasses();
    int problems = 0;
    {
        Engine engine;
        SceneLoader loader(engine, assetDir());
        std::vector<std::string> errors;
        const auto scenes = loader.readBuildList(errors);
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        problems += static_cast<int>(errors.size());
        for (const auto& name : scenes) {
            if (!loader.loadScene(name)) problems += static_cast<int>(loader.lastErrors().size());
            for (GameObject* root : engine.roots()) engine.destroyImmediate(*root);
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(assetDir() / "templates", ec)) {
            if (entry.path().extension() != ".json") continue;
            GameObject* go = loader.instantiate(entry.path().stem().string());
            if (go) engine.destroyImmediate(*go);
            else problems += static_cast<int>(loader.lastErrors().size());
        }
    }
    std::printf("%s\n", problems ? "validation failed" : "every scene and template is valid");
    return problems ? 1 : 0;
}
} // namespace

int runApp(const std::vector<std::string>& args, const RegisterClasses& registerClasses) {
    const ParsedOptions parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "harbor-pilot: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("harbor-pilot %s\n", HARBOR_VERSION);
        return 0;
    }
    if (!o.logFile.empty()) {
        try {
            logToFile(o.logFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "harbor-pilot: cannot write the log file %s: %s\n", o.logFile.c_str(), e.what());
            return 2;
        }
    }
    if (o.validate) return validate(registerClasses);
    if (!o.headless) {
        std::fprintf(stderr,
                     "harbor-pilot: this build has no window yet; run it with --headless "
                     "(and --seconds T or --frames N), see --help\n");
        return 1;
    }

    registerClasses();
    Prefs prefs = Prefs::open(o.dataDir.empty() ? Prefs::defaultDirectory() : fs::path(o.dataDir));
    PlayerPrefs::install(&prefs);
    int status = 0;
    {
        GameHost host(HostSettings{assetDir(), true});
        Engine& engine = host.engine();
        if (!host.installScenes()) {
            PlayerPrefs::install(nullptr);
            return 1;
        }
        if (!o.scene.empty() && engine.scenes().buildIndexOf(o.scene) < 0 &&
            !fs::exists(assetDir() / "scenes" / (o.scene + ".json"))) {
            std::fprintf(stderr, "harbor-pilot: no scene named '%s'\n", o.scene.c_str());
            PlayerPrefs::install(nullptr);
            return 2;
        }
        engine.scenes().load(0);
        const long frames = o.frames ? *o.frames : o.seconds ? static_cast<long>(std::ceil(*o.seconds / kHeadlessFrame)) : -1;
        for (long f = 0; frames < 0 || f < frames; ++f) {
            engine.frame(kHeadlessFrame);
            // The first scene creates the long-lived objects, as a launch would; then the chosen one.
            if (f == 0 && !o.scene.empty()) engine.scenes().load(o.scene);
        }
        log().info("ran {} frames; scene '{}'", engine.time().frameCount, engine.scenes().activeName());
    }
    prefs.checkpoint();
    PlayerPrefs::install(nullptr);
    return status;
}

} // namespace hp

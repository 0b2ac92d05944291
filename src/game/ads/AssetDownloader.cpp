/*
 * Places one object from a downloaded content package into the scene. start() asks for the object
 * named after the active scene. Load() clears the earlier object and sequence, then starts
 * LoadBundle(), which spreads the work over frames: wait for the cache, pick and check the
 * address, fetch, open the package, instantiate. Load() turns loadingBg on and each exit of
 * LoadBundle() turns it off, so a new early return there must do so too.
 */
#include "game/ads/AssetDownloader.h"

#include "platform/adnet/AdServices.h"
#include "game/ads/ContentPackage.h"
#include "platform/runtime/LoadContext.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/services/Application.h"
#include "platform/services/DownloadCache.h"
#include "platform/services/LinkCheck.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace hp {

const ClassInfo& AssetDownloader::staticClass() {
    static const ClassInfo info = ClassBuilder<AssetDownloader>("AssetDownloader")
                                      .field("url", &AssetDownloader::url)
                                      .field("waterCraftGO", &AssetDownloader::waterCraftGO)
                                      .field("spawnPos", &AssetDownloader::spawnPos)
                                      .field("loadingBg", &AssetDownloader::loadingBg)
                                      .method("Load", &AssetDownloader::Load)
                                      .method("LoadBundle", &AssetDownloader::LoadBundle);
    return info;
}

void AssetDownloader::start() {
    Load(engine().scenes().activeName());
}

void AssetDownloader::setLoading(bool on) {
    if (GameObject* bg = loadingBg.get()) bg->setActive(on);
}

void AssetDownloader::Load(std::string watercraftName) {
    if (GameObject* placed = waterCraftGO.get()) engine().destroy(*placed);
    waterCraftGO = nullptr;
    // Starting over: the earlier download's answer is no longer wanted.
    if (running_) stopSequence(running_);
    setLoading(true);
    // The id is kept so that the next Load() can stop this sequence; 0 means there is none to
    // stop.
    running_ = startSequence(LoadBundle(std::move(watercraftName)));
}

Sequence AssetDownloader::LoadBundle(std::string watercraftName) {
    DownloadCache& cache = AdServices::downloads();
    while (!cache.ready())
        co_await nextFrame();

    log().info("start to download");
    std::string address = url;
    // An address set on the component wins over the configured one. With no application running it
    // stays empty and the next test ends the load.
    if (address.empty())
        if (const Application* app = Application::current()) address = app->config().watercraftPackageUrl;
    if (address.empty()) {
        log().warn("AssetDownloader: no content package address is set; nothing placed");
        setLoading(false);
        co_return;
    }
    if (const auto why = downloadAddressRefusal(address)) {
        log().error("{}: not an address the game downloads from: {}; nothing placed", address, *why);
        setLoading(false);
        co_return;
    }

    // Version 0: fetched once, then served from the cache.
    const auto ticket = cache.fetch(address, 0, ContentPackage::kMaxBytes);
    std::optional<DownloadCache::Result> result;
    while (!result) {
        // poll() may report other downloads too, so only the result carrying this ticket is taken;
        // until it turns up the loop looks again once a frame.
        for (const auto& r : cache.poll())
            if (r.ticket == ticket) result = r;
        if (!result) co_await nextFrame();
    }
    if (!result->ok) { // the cache has logged why
        setLoading(false);
        co_return;
    }

    SceneLoader* loader = engine().subsystem<SceneLoader>();
    ContentPackage::Shipped shipped;
    // Without a loader `shipped` stays empty: a package that uses a template is refused, and one
    // that passes still stops at the loader test further down.
    if (loader) {
        shipped.templateText = [loader](std::string_view name) { return loader->templateText(name); };
        shipped.assetDir = loader->assetDir();
    }
    LoadContext problems(result->file.filename().string());
    auto package = ContentPackage::open(result->file, problems, shipped);
    if (!package) {
        // A refused copy must not be served again from the cache.
        std::error_code ec;
        // The error_code form does not throw, so a copy that cannot be deleted does not cut off
        // the logging below.
        std::filesystem::remove(result->file, ec);
        // One log line per problem, each naming the address (the file is only the cache's copy).
        const std::vector<std::string>& lines = problems.errors();
        for (std::size_t i = 0; i < lines.size(); ++i)
            log().error("{}: content package refused: {}{}", address, lines[i],
                        i + 1 == lines.size() ? "; nothing placed" : "");
        setLoading(false);
        co_return;
    }

    // The object is taken from the package in a later frame, as an asynchronous load would be.
    co_await nextFrame();
    // Points into the package, which therefore has to stay open until the template has been
    // defined from it.
    const nlohmann::json* object = package->object(watercraftName);
    if (!object || !loader) {
        log().error("{}: content package has no object named '{}'; nothing placed", address, watercraftName);
        setLoading(false);
        co_return;
    }
    // The prefix keeps the entry apart from a shipped template of the same name: "Menu" is defined
    // as "content.Menu".
    const std::string name = "content." + watercraftName;
    loader->defineTemplate(name, *object);
    // Without a spawn point the object goes to the world origin; its rotation is the identity
    // either way.
    const glm::vec3 at = spawnPos ? spawnPos->position() : glm::vec3(0.0f);
    GameObject* placed = loader->instantiate(name, at, glm::quat(1, 0, 0, 0));
    // Unloading the package keeps what was taken from it.
    loader->forgetTemplate(name);
    package.reset();
    waterCraftGO = placed;
    setLoading(false);
    running_ = 0;
}

} // namespace hp

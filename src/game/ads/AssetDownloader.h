#pragma once
// Fetches the content package once through the download cache, takes from it the object named
// after the current scene and places it at `spawnPos`. A download that fails or is refused (see
// ContentPackage) logs one line, places nothing and leaves no copy in the cache.
#include "platform/runtime/Engine.h"

#include <string>

namespace hp {

class AssetDownloader : public Behaviour {
    HP_CLASS(AssetDownloader)
  public:
    std::string url;              ///< the package's address; empty: the game's configured one
    Ref<GameObject> waterCraftGO; ///< the object placed from the package (empty until loaded)
    Ref<Transform> spawnPos;      ///< where it is placed
    Ref<GameObject> loadingBg;    ///< shown while the package loads

    /// Loads the object named after the active scene.
    void start() override;
    /// Replaces the placed object by the package's object named `watercraftName`.
    void Load(std::string watercraftName);
    /// The download and placement steps, as a timed sequence.
    Sequence LoadBundle(std::string watercraftName);

  private:
    void setLoading(bool on);
    SequenceId running_ = 0;
};

} // namespace hp

#pragma once
// One number for the state of a run, so two runs (or a run and its replay) can be compared and a
// change can show that it changed nothing. FNV-1a (64 bits) over the exact bits of, in order:
//
//   1. the active scene's name, the frame count and the real clock (unscaled seconds);
//   2. every object, sorted by its path ("Root/Child/Name", a repeated sibling name gets "#k"
//      by tree order), with its path and whether it is active; then, where it has them:
//      a body's position, rotation, velocity and spin (x, y, z[, w] floats), a filled image's
//      fill (the gauges), a text's string (coins, counters), a slider's value (the levers);
//   3. the store's values under kStoreKeys (coins, unlocks, the chosen level).
//
// Floats are hashed by their bits (-0 and 0 differ): the point is "exactly the same".
#include <cstdint>
#include <string>
#include <string_view>

namespace hp {

class Engine;

class StateHash {
  public:
    /// Store keys taken into the hash, in this order.
    static constexpr std::string_view kStoreKeys[] = {"TotalCoins", "TotalLevelUnlocked", "LevelSelected",
                                                      "TutorialComplete"};

    void add(const void* bytes, std::size_t size);
    void add(float v) { add(&v, sizeof v); }
    void add(double v) { add(&v, sizeof v); }
    void add(std::int64_t v) { add(&v, sizeof v); }
    void add(std::string_view s);

    std::uint64_t value() const { return h_; }

    /// The hash of everything above in the engine's world now.
    static std::uint64_t of(Engine& engine);
    /// "state hash: 0123456789abcdef"
    static std::string line(std::uint64_t hash);

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

} // namespace hp

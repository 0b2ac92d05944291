#pragma once
// The player's saved numbers: 32-bit integers under string keys, kept in one SQLite table.
//
// Reads come from an in-memory copy of every row (loaded at open), so the game may read keys
// every frame: no SQLite, no allocation. Writes go to SQLite first, each in its own committed
// transaction (WAL, synchronous=FULL), and only then to the copy, so what the game reads is
// what is on disk. A file the game cannot both read and write is moved aside, never overwritten.
//
// Changes that must hold together (pay and unlock, reward and mark it paid) go through
// transact(): one write transaction whose reads see the file as it is now, so a second running
// copy of the game that wrote since we opened is added to, not overwritten.
//
// Single-threaded: use it from the main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hp {

class Prefs {
  public:
    /// The store file's name inside its directory.
    static constexpr std::string_view kFileName = "prefs.sqlite3";

    /// Opens (or creates) `directory`/prefs.sqlite3, creating the directory. Never fails: when
    /// the file cannot be opened at all, one line is logged and the store keeps values in memory
    /// for this session only (isPersistent() is false).
    static Prefs open(const std::filesystem::path& directory);
    /// A store that keeps values for this session only (nothing installed one; tools).
    static Prefs inMemory() { return Prefs(); }

    /// $XDG_DATA_HOME/harbor-pilot, or ~/.local/share/harbor-pilot when XDG_DATA_HOME is unset,
    /// empty or not absolute. The command line's --data-dir DIR replaces it (the caller decides).
    static std::filesystem::path defaultDirectory();

    Prefs(Prefs&& other) noexcept;
    Prefs& operator=(Prefs&& other) noexcept;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

    /// The stored value, or 0 when the key is absent. Never touches SQLite, never allocates.
    std::int32_t getInt(std::string_view key) const noexcept { return getInt(key, 0); }
    /// The stored value, or `fallback` when the key is absent.
    std::int32_t getInt(std::string_view key, std::int32_t fallback) const noexcept;
    bool hasKey(std::string_view key) const noexcept;

    /// Durable when it returns true: the value is committed to disk. On a failed write one line
    /// is logged, false is returned and reads keep the old value. A store that could not be
    /// opened keeps the value for this session and returns false.
    bool setInt(std::string_view key, std::int32_t value);
    /// Removes one key; true when the removal is on disk (also when the key was absent).
    bool deleteKey(std::string_view key);

    /// The reads and writes of one transact() call.
    class Change {
      public:
        /// The value on disk now (or as this change set it), else `fallback`.
        std::int32_t getInt(std::string_view key, std::int32_t fallback = 0);
        void setInt(std::string_view key, std::int32_t value);
        /// Adds `amount` to the value on disk, clamped to the 32-bit range so a purse never
        /// wraps negative. Returns the new value.
        std::int32_t addInt(std::string_view key, std::int64_t amount);

      private:
        friend class Prefs;
        explicit Change(Prefs& prefs) : prefs_(prefs) {}
        Prefs& prefs_;
        std::vector<std::pair<std::string, std::int32_t>> read_, written_;
        bool failed_ = false;
    };
    /// Runs `edit` inside one write transaction: everything it sets is on disk together, or
    /// nothing is. `edit` returns false to write nothing. A file held by another copy of the game
    /// is waited for and retried; a write that still fails is logged (one line) and dropped
    /// whole, reads keeping the old values. True when the change was applied (for a store that
    /// could not be opened: applied for this session).
    bool transact(const std::function<bool(Change&)>& edit);
    /// Removes every key; true when the removal is on disk.
    bool deleteAll();
    /// How long one write waits for another copy of the game to let go of the file before it is
    /// tried again (three tries in all). 2 s unless set; tests shorten it.
    void setBusyWait(std::chrono::milliseconds wait);
    /// Folds the write-ahead log into the main file. Costs a few milliseconds: call it at scene
    /// changes, not mid-level.
    void checkpoint();

    /// False when the file could not be opened and values live only until the game quits.
    bool isPersistent() const noexcept { return db_ != nullptr; }
    /// The store file (empty for a store that could not be opened).
    const std::filesystem::path& file() const noexcept { return file_; }
    /// Number of keys readable now.
    std::size_t size() const noexcept { return cache_.size(); }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Cache = std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>>;

    friend struct PrefsOpener;

    Prefs() = default;
    void close() noexcept;
    bool run(sqlite3_stmt* statement, std::string_view what, const std::string_view* key);
    int step(sqlite3_stmt* statement);
    bool exec(const char* sql, std::string_view what);
    std::optional<std::int32_t> readDisk(std::string_view key);
    void remember(std::string_view key, std::int32_t value);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    Cache cache_;
};

} // namespace hp

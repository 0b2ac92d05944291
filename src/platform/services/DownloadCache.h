#pragma once
// Files fetched over the network once and then kept: content packages and the like.
//
// fetch() only queues the request; one worker thread does the downloads, and the main thread
// collects what has finished with poll() at its fixed point in the frame. A download is written
// to a temporary file and renamed into place only when complete, so a failed or interrupted one
// never leaves a partial file behind. A copy already in the cache for the same address and
// version is served without asking the network.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hp {

class DownloadCache {
  public:
    struct Result {
        std::uint64_t ticket = 0; ///< what fetch() returned
        std::string url;
        std::uint32_t version = 0;
        bool ok = false;
        bool fromCache = false;     ///< served from an earlier download
        std::filesystem::path file; ///< the cached copy (when ok)
        std::string error;          ///< one line, already logged (when not ok)
    };

    /// $XDG_CACHE_HOME/harbor-pilot, or ~/.cache/harbor-pilot when it is unset or not absolute.
    static std::filesystem::path defaultFolder();

    /// Creates the folder if needed; when that fails, one line is logged and every fetch fails.
    explicit DownloadCache(std::filesystem::path folder = defaultFolder());
    /// Stops the worker: a running download is abandoned (its temporary file removed), queued
    /// ones are dropped.
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    /// How long one transfer may take in all, however steadily the bytes come; past it the
    /// download fails (logged, nothing kept). Applies to transfers started after the call.
    static constexpr std::chrono::milliseconds kDefaultDeadline{120'000};
    void setDeadline(std::chrono::milliseconds deadline);

    /// True once the cache folder exists and downloads can be stored.
    bool ready() const noexcept;

    /// Queues `url` (http, https or file) at `version`; the answer comes through poll(). A body
    /// longer than `maxBytes` (0: no limit) is cut off and fails, leaving nothing behind.
    std::uint64_t fetch(std::string url, std::uint32_t version = 0, std::uint64_t maxBytes = 0);

    /// Hands over the downloads finished since the last call, failures logged. Main thread only;
    /// the returned list is valid until the next call.
    const std::vector<Result>& poll();

    /// Where `url` at `version` is or will be kept.
    std::filesystem::path pathFor(const std::string& url, std::uint32_t version) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace hp

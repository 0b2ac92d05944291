/*
 * Downloads addresses into files of one folder on a single worker thread. fetch() queues a job and
 * returns its ticket; the worker takes jobs in order, answers from the folder when the file is
 * already there, and otherwise transfers into a temporary file that is renamed once complete.
 * Results collect until poll() hands them to the main thread. One mutex guards the job queue and
 * the finished results; the stop flag and the deadline are atomic because a running transfer reads
 * them without the lock. The destructor aborts the current transfer, drops queued jobs and joins
 * the worker.
 */
#include "platform/services/DownloadCache.h"

#include "platform/services/ServiceLog.h"
#include "platform/services/SharedLibrary.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// The calls below go through pointers; curl's checking macros would rewrite them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hp {
namespace {

// Stable across runs and builds, unlike std::hash: cached names must survive an update.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast matters: where char is signed, a byte above 0x7f would sign-extend and change
        // the high bits, so file names would differ between platforms. The product wraps modulo
        // 2^64.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

bool isWebAddress(std::string_view url) {
    const auto lower = [](std::string_view s, std::size_t n) {
        std::string out(s.substr(0, n));
        for (char& c : out) {
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        return out;
    };
    return lower(url, 7) == "http://" || lower(url, 8) == "https://";
}

struct Job {
    std::uint64_t ticket;
    std::string url;
    std::uint32_t version;
    std::uint64_t maxBytes; // 0: no limit
};

// What the write callback knows of one transfer. tooLarge tells a cut-off at the limit from any
// other write error, which curl reports with the same code.
struct Sink {
    std::FILE* file;
    std::uint64_t written = 0;
    std::uint64_t limit = 0;
    bool tooLarge = false;
};

// A short count makes curl stop with a write error: that is how an oversized body is cut off.
std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* sink) {
    auto& s = *static_cast<Sink*>(sink);
    const std::size_t bytes = size * count;
    // Tested before writing, so the file does not grow past the limit: with a limit of 100 and 90
    // written, 10 more bytes pass and 20 are refused.
    if (s.limit && s.written + bytes > s.limit) {
        s.tooLarge = true;
        return 0;
    }
    s.written += bytes;
    // With an item size of 1 fwrite returns bytes, so a full disk also yields the short count that
    // stops curl.
    return std::fwrite(data, 1, bytes, s.file);
}

// libcurl is opened by the first transfer, on the worker: loaded with the program, it and its
// dependencies cost every start-up time even when nothing is downloaded.
#define HP_CURL_FUNCTIONS(X)                                                                           \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform) X(curl_easy_getinfo) \
    X(curl_easy_cleanup) X(curl_easy_strerror)

// The library handle with one pointer per listed function. Each pointer has the name of its
// function and hides it inside the struct, so calls made here go through the loaded library.
struct Curl {
    Curl() {
#define HP_TAKE(fn) library.take(fn, #fn) &&
        // Expands to a chain of take() calls joined by &&, which ends at the first function that
        // cannot be found. Global initialisation below runs only when all were.
        if (!(HP_CURL_FUNCTIONS(HP_TAKE) true)) error = "libcurl is not installed: " + library.error();
#undef HP_TAKE
        if (error.empty() && curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "cannot start libcurl";
    }

    SharedLibrary library{"libcurl.so.4", "libcurl-gnutls.so.4"};
    std::string error; // one line; empty when the library is ready
// The types come from curl's header, so a pointer cannot drift from the declared signature.
#define HP_POINTER(fn) decltype(&::fn) fn = nullptr;
    HP_CURL_FUNCTIONS(HP_POINTER)
#undef HP_POINTER
};

const Curl& curl() {
    // Built once, on the first call. A failure is kept as well: later transfers report the same
    // error without trying to load again.
    static const Curl api;
    return api;
}

} // namespace

struct DownloadCache::Impl {
    fs::path folder;
    bool ready = false;
    std::uint64_t nextTicket = 1; // main thread only

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;       // guarded by mutex
    std::vector<Result> done;   // guarded by mutex
    std::vector<Result> handed; // main thread only: what poll() returned last
    std::atomic<bool> stopping{false};
    std::atomic<long> deadlineMs{DownloadCache::kDefaultDeadline.count()};
    std::thread worker;

    fs::path pathFor(const std::string& url, std::uint32_t version) const {
        // The hash is padded to 16 hex digits and version 3 ends in -v3, so a new version of an
        // address is a different file and is fetched anew.
        return folder / fmt::format("{:016x}-v{}", fnv1a(url), version);
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before sleeping and after each wake-up, so a job queued
                // earlier is not missed and a spurious wake-up does no harm.
                wake.wait(lock, [&] { return stopping.load() || !jobs.empty(); });
                // Stopping wins over waiting jobs: they are dropped without a result.
                if (stopping) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs without the lock, so fetch() and poll() do not wait for a transfer.
            Result result = download(job);
            std::lock_guard lock(mutex);
            done.push_back(std::move(result));
        }
    }

    Result download(const Job& job) {
        Result result{job.ticket, job.url, job.version, false, false, pathFor(job.url, job.version), {}};
        std::error_code ec;
        // Existence is enough, since a file gets its final name only after a complete transfer.
        // The same request queued twice is therefore downloaded once and answered from the folder
        // the second time.
        if (fs::exists(result.file, ec)) {
            result.ok = result.fromCache = true;
            return result;
        }
        // Same folder as the target, so the final rename cannot cross file systems.
        std::string temp = (folder / ("." + result.file.filename().string() + ".part-XXXXXX")).string();
        // Replaces the X characters in place; from here on temp holds the real name, which the
        // rename and the clean-up need.
        const int fd = mkstemp(temp.data());
        std::FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!out) {
            result.error = fmt::format("cannot write into {}: {}", folder.string(), std::strerror(errno));
            // The descriptor exists but fdopen failed, so no FILE owns it and it is closed by
            // hand.
            if (fd >= 0) {
                close(fd);
                unlink(temp.c_str());
            }
            return result;
        }
        result.error = transfer(job, out);
        // The data must reach the disk before the rename; otherwise a power loss could leave a
        // partial file under the final name, which later runs would take as cached.
        const bool flushed = std::fflush(out) == 0 && fsync(fileno(out)) == 0;
        // Closed whatever happened before, so a failed transfer does not leak the handle.
        const bool closed = std::fclose(out) == 0;
        if (result.error.empty() && (!flushed || !closed)) {
            result.error = fmt::format("cannot write {}: {}", temp, std::strerror(errno));
        }
        if (result.error.empty() && std::rename(temp.c_str(), result.file.c_str()) != 0) {
            result.error =
                fmt::format("cannot move the download to {}: {}", result.file.string(), std::strerror(errno));
        }
        if (!result.error.empty()) {
            unlink(temp.c_str());
            // A failed result names no file.
            result.file.clear();
            return result;
        }
        result.ok = true;
        return result;
    }

    // Empty when the whole body arrived.
    std::string transfer(const Job& job, std::FILE* out) {
        const std::string& url = job.url;
        Sink sink{out, 0, job.maxBytes, false};
        const Curl& api = hp::curl();
        if (!api.error.empty()) {
            return api.error;
        }
        CURL* curl = api.curl_easy_init();
        if (!curl) {
            return "cannot start a transfer";
        }
        // Curl writes into this buffer during the transfer, so it has to outlive the handle. It
        // may stay empty, in which case the generic text for the code is used.
        char message[CURL_ERROR_SIZE] = {};
        api.curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        api.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // A file address may be requested directly, but a redirect to one is refused.
        api.curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api.curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for its timeouts, which do not suit a worker thread.
        api.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        api.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        // A stalled server must not hold the worker forever.
        api.curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        api.curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
        // Nor may one trickling a byte at a time: the whole transfer has a deadline.
        api.curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, deadlineMs.load());
        api.curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        api.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
        api.curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        if (job.maxBytes) {
            // Refused at once when the server announces the size; counted while writing otherwise.
            api.curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
        }
        // The progress callback is off by default; it is needed here to notice shutdown during a
        // transfer.
        api.curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        api.curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        api.curl_easy_setopt(
            curl, CURLOPT_XFERINFOFUNCTION,
            +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                // A nonzero return aborts the transfer, so the destructor need not wait for the
                // whole download.
                return static_cast<Impl*>(self)->stopping.load() ? 1 : 0;
            });
        const CURLcode rc = api.curl_easy_perform(curl);
        // Stays 0 when no HTTP response came, as for a file address.
        long status = 0;
        api.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        api.curl_easy_cleanup(curl);

        // Comes before the general check, which would report the cut-off as a mere write error.
        if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            return fmt::format("larger than the {} bytes allowed", job.maxBytes);
        }
        if (rc != CURLE_OK) {
            return message[0] ? std::string(message) : std::string(api.curl_easy_strerror(rc));
        }
        // An error page is still a complete transfer as far as curl is concerned.
        if (isWebAddress(url) && (status < 200 || status > 299)) {
            return fmt::format("the server answered HTTP {}", status);
        }
        return {};
    }
};

fs::path DownloadCache::defaultFolder() {
    // Only an absolute path is accepted: /var/c gives /var/c/harbor-pilot, while a relative value
    // falls through to the home folder.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
        return fs::path(xdg) / "harbor-pilot";
    }
    fs::path home;
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return home / ".cache" / "harbor-pilot";
}

DownloadCache::DownloadCache(fs::path folder) : impl_(std::make_unique<Impl>()) {
    impl_->folder = std::move(folder);
    std::error_code ec;
    fs::create_directories(impl_->folder, ec);
    impl_->ready = !ec && fs::is_directory(impl_->folder, ec);
    if (!impl_->ready) {
        services::log().error("{}: cannot create the download cache: {}; downloads will fail",
                              impl_->folder.string(), ec ? ec.message() : "not a folder");
    }
    // Started last, because the worker reads the folder without a lock. It runs even when the
    // folder is unusable, so the destructor can join it in either case.
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

DownloadCache::~DownloadCache() {
    {
        // Set under the mutex although it is atomic: otherwise the worker could test the
        // condition, miss the notification and then sleep for good, and join() would hang.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->worker.join();
}

void DownloadCache::setDeadline(std::chrono::milliseconds deadline) {
    impl_->deadlineMs = static_cast<long>(deadline.count());
}

bool DownloadCache::ready() const noexcept {
    return impl_->ready;
}

std::uint64_t DownloadCache::fetch(std::string url, std::uint32_t version, std::uint64_t maxBytes) {
    const std::uint64_t ticket = impl_->nextTicket++;
    std::lock_guard lock(impl_->mutex);
    if (!impl_->ready) {
        // The failure arrives through poll() like any other, so callers handle it in one place.
        impl_->done.push_back(
            {ticket, std::move(url), version, false, false, {}, "the download cache is unavailable"});
        return ticket;
    }
    impl_->jobs.push_back({ticket, std::move(url), version, maxBytes});
    impl_->wake.notify_one();
    return ticket;
}

const std::vector<DownloadCache::Result>& DownloadCache::poll() {
    // Ends the life of the results returned last time: the reference is good until the next call.
    impl_->handed.clear();
    {
        std::lock_guard lock(impl_->mutex);
        // The lock is held only for the swap, which leaves the emptied vector for the worker to
        // fill.
        std::swap(impl_->done, impl_->handed);
    }
    // Logged here, on the main thread, so the log sees one writer.
    for (Result& r : impl_->handed) {
        if (!r.ok) {
            r.error = fmt::format("{}: download failed: {}", r.url, r.error);
            services::log().error("{}", r.error);
        }
    }
    return impl_->handed;
}

fs::path DownloadCache::pathFor(const std::string& url, std::uint32_t version) const {
    return impl_->pathFor(url, version);
}

} // namespace hp

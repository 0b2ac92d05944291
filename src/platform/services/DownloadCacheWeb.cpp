// The browser build's downloads: the page's own fetch (emscripten's fetch API) in place of curl
// and its worker thread. Callbacks run on the main thread between frames; poll() hands over what
// has finished, as on the desktop. The cache folder lives in the page's file system.
#include "platform/services/DownloadCache.h"

#include "platform/services/ServiceLog.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten/fetch.h>

namespace fs = std::filesystem;

namespace hp {
namespace {

// Stable across runs and builds, unlike std::hash: cached names must survive an update.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

bool isWebAddress(std::string_view url) {
    std::string head(url.substr(0, 8));
    for (char& c : head) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

} // namespace

struct DownloadCache::Impl {
    fs::path folder;
    bool ready = false;
    std::uint64_t nextTicket = 1;
    std::vector<Result> done;
    std::vector<Result> handed; // what poll() returned last

    /// One request in flight. It outlives the cache if the cache goes first (the browser may
    /// still call back), so the callbacks look at `owner` before touching anything.
    struct Pending {
        Impl* owner;
        Result result;
        std::uint64_t maxBytes;
        emscripten_fetch_t* fetch = nullptr;
    };
    std::vector<Pending*> pending;

    fs::path pathFor(const std::string& url, std::uint32_t version) const {
        return folder / fmt::format("{:016x}-v{}", fnv1a(url), version);
    }

    void finish(Pending* p, std::string error) {
        std::erase(pending, p);
        Result& r = p->result;
        r.error = std::move(error);
        r.ok = r.error.empty();
        if (!r.ok) r.file.clear();
        done.push_back(std::move(r));
        delete p;
    }

    // Written to a temporary name and renamed, so a failed write never leaves a partial file.
    std::string store(const Pending& p, const char* data, std::uint64_t size) {
        if (p.maxBytes && size > p.maxBytes)
            return fmt::format("the body is over the limit of {} bytes", p.maxBytes);
        const fs::path temp = folder / ("." + p.result.file.filename().string() + ".part");
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) return fmt::format("cannot write into {}", folder.string());
        const bool written = std::fwrite(data, 1, size, out) == size;
        const bool closed = std::fclose(out) == 0;
        std::error_code ec;
        if (written && closed) fs::rename(temp, p.result.file, ec);
        if (!written || !closed || ec) {
            fs::remove(temp, ec);
            return fmt::format("cannot write {}", p.result.file.string());
        }
        return {};
    }

    static void onSuccess(emscripten_fetch_t* f) {
        auto* p = static_cast<Pending*>(f->userData);
        if (p->owner) {
            // The fetch API counts any answer as success; an error page is not a download.
            std::string error = f->status >= 200 && f->status < 300
                                    ? p->owner->store(*p, f->data, f->numBytes)
                                    : fmt::format("HTTP status {}", f->status);
            p->owner->finish(p, std::move(error));
        } else {
            delete p;
        }
        emscripten_fetch_close(f);
    }

    static void onError(emscripten_fetch_t* f) {
        auto* p = static_cast<Pending*>(f->userData);
        if (p->owner) {
            std::string error = f->status ? fmt::format("HTTP status {}", f->status)
                                          : std::string("the browser could not reach it");
            p->owner->finish(p, std::move(error));
        } else {
            delete p;
        }
        emscripten_fetch_close(f);
    }
};

fs::path DownloadCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
        return fs::path(xdg) / "harbor-pilot";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/home/web_user") / ".cache" / "harbor-pilot";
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
}

DownloadCache::~DownloadCache() {
    // Requests still running are left to the browser; their answers are dropped.
    for (Impl::Pending* p : impl_->pending) p->owner = nullptr;
}

bool DownloadCache::ready() const noexcept {
    return impl_->ready;
}

std::uint64_t DownloadCache::fetch(std::string url, std::uint32_t version, std::uint64_t maxBytes) {
    const std::uint64_t ticket = impl_->nextTicket++;
    Result result{ticket, url, version, false, false, impl_->pathFor(url, version), {}};
    std::error_code ec;
    if (!impl_->ready) {
        result.file.clear();
        result.error = "the download cache is unavailable";
    } else if (fs::exists(result.file, ec)) {
        result.ok = result.fromCache = true;
    } else if (!isWebAddress(url)) {
        result.file.clear();
        result.error = "the browser build fetches only http and https addresses";
    } else {
        auto* p = new Impl::Pending{impl_.get(), std::move(result), maxBytes};
        impl_->pending.push_back(p);
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = Impl::onSuccess;
        attr.onerror = Impl::onError;
        attr.userData = p;
        p->fetch = emscripten_fetch(&attr, p->result.url.c_str());
        return ticket;
    }
    impl_->done.push_back(std::move(result));
    return ticket;
}

const std::vector<DownloadCache::Result>& DownloadCache::poll() {
    impl_->handed.clear();
    std::swap(impl_->done, impl_->handed);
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

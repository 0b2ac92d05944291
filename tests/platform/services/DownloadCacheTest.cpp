#include "platform/services/DownloadCache.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace hp {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// A file that cannot be opened reads as an empty string, the same as an empty file, so compare
// against non-empty content to prove that a file exists.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names come in whatever order the file system gives, so sort them before comparing more than
// one. A missing folder throws instead of giving an empty list.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Polls like the frame loop would, until `count` results have come or a few seconds passed.
std::vector<DownloadCache::Result> collect(DownloadCache& cache, std::size_t count) {
    std::vector<DownloadCache::Result> results;
    // 1000 rounds of 5 ms give the worker at least 5 seconds. On a timeout the list comes back
    // short, and a last batch can push it over `count`, so callers assert the size before
    // indexing.
    for (int i = 0; i < 1000 && results.size() < count; ++i) {
        const auto& batch = cache.poll();
        results.insert(results.end(), batch.begin(), batch.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return results;
}

// Answers every connection on a loopback port with the same bytes, then hangs up.
class CannedServer {
  public:
    explicit CannedServer(std::string answer) : answer_(std::move(answer)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the kernel choose a free one.
        // getsockname() then writes the chosen port back into the same struct, so parallel test
        // runs do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listen_, 4) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port_ = ntohs(address.sin_port);
        // Started last: serve() uses listen_ and answer_ at once, and an exception thrown with the
        // thread already running would end the program.
        thread_ = std::thread([this] { serve(); });
    }
    // The thread must be joined before the socket closes, or serve() could poll a descriptor that
    // is closed or already reused. An idle server notices the flag within about 20 ms.
    ~CannedServer() {
        stop_ = true;
        thread_.join();
        close(listen_);
    }
    // The thread holds `this`, so a copy would share the socket and leave the thread bound to the
    // first object.
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    // Handles one connection at a time, on the server's own thread.
    void serve() {
        while (!stop_) {
            // accept() alone would block for ever when nobody connects, and the destructor would
            // hang in join(). The 20 ms timeout brings the loop back to check stop_.
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = accept(listen_, nullptr, nullptr);
            std::string request;
            char buffer[1024];
            // The request may arrive in pieces, so the blank line that ends the headers is
            // searched for in everything read so far. A request body is not waited for, which is
            // enough for a GET.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                request.append(buffer, static_cast<std::size_t>(n));
            }
            [[maybe_unused]] const ssize_t sent = write(client, answer_.data(), answer_.size());
            // Hanging up is part of the answer: it marks the end of a body sent without
            // Content-Length, and it is what cuts a body short of its announced length.
            close(client);
        }
    }

    std::string answer_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Sends a promising header, then one byte of body every 50 ms, never finishing.
class TricklingServer {
  public:
    TricklingServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listen_, 4) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TricklingServer() {
        stop_ = true;
        thread_.join();
        close(listen_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow.pack"; }

  private:
    // Serves a single connection and then ends, so a second fetch from the same server would get
    // no answer.
    void serve() {
        pollfd p{listen_, POLLIN, 0};
        while (!stop_ && ::poll(&p, 1, 20) <= 0) {
        }
        // Without this return, a server stopped before anyone connected would block in accept()
        // and the destructor would never finish joining.
        if (stop_) return;
        const int client = accept(listen_, nullptr, nullptr);
        // At one byte per 50 ms the promised 1,000,000 bytes would take 50,000 seconds, so the
        // transfer can end within the test only if the client gives up.
        const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n";
        // MSG_NOSIGNAL: the client hanging up must end the trickle, not the test program.
        bool open = send(client, header.data(), header.size(), MSG_NOSIGNAL) > 0;
        while (!stop_ && open) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            open = send(client, "x", 1, MSG_NOSIGNAL) == 1;
        }
        close(client);
    }
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(DownloadCache, AServerTricklingBytesIsCutOffAtTheTotalDeadline) {
    test::TempDir dir;
    TricklingServer server;
    DownloadCache cache(dir.path());
    // A byte every 50 ms means the connection is never idle for long, so a timeout on silence
    // would not fire. About eight bytes fit into 400 ms, and the 5 seconds in collect() leave
    // ample room to see the failure.
    cache.setDeadline(std::chrono::milliseconds(400));
    test::LogCapture log;
    cache.fetch(server.url());
    const auto results = collect(cache, 1);
    ASSERT_THAT(results, SizeIs(1)) << "the worker is still held by the trickle";
    EXPECT_FALSE(results[0].ok);
    EXPECT_THAT(results[0].error, HasSubstr("timed out"));
    EXPECT_THAT(namesIn(dir.path()), IsEmpty()) << "nothing of the partial body is kept";
}

TEST(DownloadCache, HttpAnswersOtherThanACompleteSuccessLeaveNoFile) {
    // `error` is the text expected right after the address. For the cut-off body, 13 of 1000
    // promised bytes, just the common start is compared and the detail after it is left open.
    const struct {
        const char* name;
        std::string answer;
        bool ok;
        const char* error;
    } cases[] = {
        {"complete", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", true, ""},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found",
         false, "download failed: the server answered HTTP 404"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly a little",
         false, "download failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CannedServer server(c.answer);
        test::TempDir dir;
        DownloadCache cache(dir.path());
        test::LogCapture log;
        const std::string url = server.url("/watercraft.pack");
        const auto ticket = cache.fetch(url);

        const auto results = collect(cache, 1);
        ASSERT_THAT(results, SizeIs(1));
        EXPECT_EQ(results[0].ticket, ticket);
        EXPECT_EQ(results[0].ok, c.ok) << results[0].error;
        if (c.ok) {
            EXPECT_EQ(readBytes(results[0].file), "hello");
            // Listing the whole folder also shows that no temporary file stays beside the finished
            // one. The fetch named no version, and its file is the one pathFor() gives for version
            // 0.
            EXPECT_THAT(namesIn(dir.path()), ElementsAre(cache.pathFor(url, 0).filename().string()));
            EXPECT_EQ(log.text(), "");
        } else {
            EXPECT_THAT(results[0].error, HasSubstr(url + ": " + c.error));
            // The failure is logged exactly once, with the same words the result carries.
            EXPECT_THAT(log.lines(), ElementsAre(results[0].error));
            EXPECT_THAT(namesIn(dir.path()), IsEmpty());
        }
    }
}

// The limit has to hold in two ways: against an announced length, and against bytes as they arrive
// when no length was announced. It is inclusive: 16 bytes pass a limit of 16, while 40 fail.
TEST(DownloadCache, ABodyOverItsLimitIsCutOffAndLeavesNothing) {
    const struct {
        const char* name;
        std::string answer;
        bool ok;
    } cases[] = {
        {"announced too long",
         "HTTP/1.1 200 OK\r\nContent-Length: 40\r\nConnection: close\r\n\r\n" + std::string(40, 'x'), false},
        {"unannounced, too long", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(40, 'x'),
         false},
        {"exactly the limit",
         "HTTP/1.1 200 OK\r\nContent-Length: 16\r\nConnection: close\r\n\r\n" + std::string(16, 'x'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CannedServer server(c.answer);
        test::TempDir dir;
        DownloadCache cache(dir.path());
        test::LogCapture log;
        const std::string url = server.url("/big.pack");
        cache.fetch(url, 0, 16);
        const auto results = collect(cache, 1);
        ASSERT_THAT(results, SizeIs(1));
        EXPECT_EQ(results[0].ok, c.ok) << results[0].error;
        if (!c.ok) {
            EXPECT_EQ(results[0].error, url + ": download failed: larger than the 16 bytes allowed");
            EXPECT_THAT(namesIn(dir.path()), IsEmpty());
        }
    }
}

TEST(DownloadCache, AVersionInTheCacheIsServedWithoutFetchingAgain) {
    test::TempDir source;
    test::TempDir dir;
    const fs::path file = source.path() / "pack";
    std::ofstream(file) << "first";
    const std::string url = "file://" + file.string();

    DownloadCache cache(dir.path());
    cache.fetch(url, 0);
    auto results = collect(cache, 1);
    ASSERT_THAT(results, SizeIs(1));
    ASSERT_TRUE(results[0].ok) << results[0].error;
    EXPECT_FALSE(results[0].fromCache);
    EXPECT_EQ(readBytes(results[0].file), "first");

    // The address now serves newer content; version 0 still comes from the cache.
    std::ofstream(file) << "second";
    // Same address, two versions: 0 is already stored and 1 is not. The checks below index the
    // results, so they also rely on answers coming back in the order of the requests.
    cache.fetch(url, 0);
    cache.fetch(url, 1);
    results = collect(cache, 2);
    ASSERT_THAT(results, SizeIs(2));
    EXPECT_TRUE(results[0].fromCache);
    EXPECT_EQ(readBytes(results[0].file), "first");
    EXPECT_FALSE(results[1].fromCache);
    EXPECT_EQ(readBytes(results[1].file), "second");
}

TEST(DownloadCache, AMissingSourceOrAnUnusableFolderFailsWithOneLine) {
    test::TempDir dir;
    const std::string missing = "file://" + (dir.path() / "no-such-pack").string();
    {
        DownloadCache cache(dir.path() / "cache");
        test::LogCapture log;
        cache.fetch(missing);
        const auto results = collect(cache, 1);
        ASSERT_THAT(results, SizeIs(1));
        EXPECT_FALSE(results[0].ok);
        EXPECT_THAT(log.lines(), ElementsAre(HasSubstr(missing + ": download failed: ")));
        // Listing a missing folder would throw, so this also shows that the cache created its
        // folder.
        EXPECT_THAT(namesIn(dir.path() / "cache"), IsEmpty());
    }
    // A regular file stands where the cache folder should be, so the folder cannot be created.
    std::ofstream(dir.path() / "taken") << "x";
    // The capture starts before the cache here, because the first of the two expected lines is
    // logged while the cache is being constructed.
    test::LogCapture log;
    DownloadCache cache(dir.path() / "taken");
    EXPECT_FALSE(cache.ready());
    // A cache that is not ready still answers each fetch with a failed result, so a caller that
    // polls for its answer is not left waiting.
    cache.fetch(missing);
    const auto results = collect(cache, 1);
    ASSERT_THAT(results, SizeIs(1));
    EXPECT_FALSE(results[0].ok);
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("taken: cannot create the download cache"),
                                         HasSubstr("download failed: the download cache is unavailable")));
}

} // namespace
} // namespace hp

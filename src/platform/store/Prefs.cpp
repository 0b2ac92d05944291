#include "platform/store/Prefs.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace hp {
namespace {

// The game's logger once the runtime has made it, else spdlog's default (tests capture that).
spdlog::logger& storeLog() {
    if (const auto named = spdlog::get("harbor-pilot")) {
        return *named;
    }
    return *spdlog::default_logger_raw();
}

// An empty view may carry no pointer, and SQLite binds a null pointer as NULL, not "".
const char* keyBytes(std::string_view key) {
    return key.data() ? key.data() : "";
}

// Keys come from game code and old files alike; a newline in one must not split a log line.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

// Why an open did not give us a usable store. NotOurs means the file holds something we cannot
// both read and write (garbage, a damaged image or header, a newer file format, another schema):
// it is moved aside. Failed means we could not get at the file (directory, disk, another copy's
// lock): it is left alone.
enum class Outcome { Ok, NotOurs, Failed };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

bool isDamage(int code) {
    // ERROR is "unsupported file format" (a header byte too new); READONLY a header that only
    // allows reading. The file opened, so it is the bytes that are wrong, not the way to them.
    static constexpr int kDamage[] = {SQLITE_NOTADB, SQLITE_CORRUPT, SQLITE_ERROR, SQLITE_READONLY};
    return std::find(std::begin(kDamage), std::end(kDamage), code & 0xff) != std::end(kDamage);
}

// Another copy of the game holding the write lock past the busy timeout.
bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}
constexpr int kBusyAttempts = 3;

Attempt fromError(sqlite3* db, int code) {
    return {isDamage(code) ? Outcome::NotOurs : Outcome::Failed, sqlite3_errmsg(db)};
}

// Runs a statement that returns rows; `row` sees each one. Any error ends it.
template <typename Row> int eachRow(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Our table is prefs(key TEXT primary key, value INTEGER). Anything else is somebody's other
// data, so it must not be written into.
Attempt checkSchema(sqlite3* db, bool& hasTable) {
    std::vector<std::string> tables;
    int rc = eachRow(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                     [&](sqlite3_stmt* s) { tables.push_back(columnText(s, 0)); });
    if (rc != SQLITE_OK) {
        return fromError(db, rc);
    }
    hasTable = false;
    for (const auto& name : tables) {
        hasTable = hasTable || name == "prefs";
    }
    if (!hasTable) {
        if (tables.empty()) {
            return {};
        }
        return {Outcome::NotOurs, fmt::format("it holds table \"{}\" but no prefs table", tables.front())};
    }

    struct Column {
        std::string name, type;
        bool primaryKey = false;
    };
    std::vector<Column> columns;
    rc = eachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        columns.push_back({columnText(s, 1), columnText(s, 2), sqlite3_column_int(s, 5) == 1});
    });
    if (rc != SQLITE_OK) {
        return fromError(db, rc);
    }
    const bool keyOk = columns.size() == 2 && columns[0].name == "key" && sameWord(columns[0].type, "TEXT") &&
                       columns[0].primaryKey;
    const bool valueOk = columns.size() == 2 && columns[1].name == "value" &&
                         sameWord(columns[1].type, "INTEGER") && !columns[1].primaryKey;
    if (!keyOk || !valueOk) {
        std::string found;
        for (const auto& c : columns) {
            found += fmt::format("{}{} {}{}", found.empty() ? "" : ", ", c.name, c.type,
                                 c.primaryKey ? " key" : "");
        }
        return {Outcome::NotOurs,
                fmt::format("table prefs has columns ({}), not (key TEXT key, value INTEGER)", found)};
    }
    return {};
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames the store file (and its WAL and shared-memory companions, which belong to it) to a
// name that does not exist yet. Returns the new name, or nothing when the rename failed.
std::optional<fs::path> moveAside(const fs::path& file, std::string& problem) {
    std::error_code ec;
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        if (fs::exists(from, ec)) {
            fs::rename(from, target.string() + companion, ec);
        }
    }
    return target;
}

} // namespace

// Opens the file and checks it is ours before anything is written to it.
struct PrefsOpener {
    static Attempt attempt(Prefs& prefs, const fs::path& file);
};

Attempt PrefsOpener::attempt(Prefs& prefs, const fs::path& file) {
    sqlite3*& db = prefs.db_;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        return {Outcome::Failed, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may be writing; wait for it rather than fail.
    sqlite3_busy_timeout(db, 2000);

    // Damage first, read-only, so a file that is not ours is never touched.
    std::string verdict;
    rc = eachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (verdict.empty()) {
            verdict = columnText(s, 0);
        }
    });
    if (rc != SQLITE_OK) {
        return fromError(db, rc);
    }
    if (verdict != "ok") {
        return {Outcome::NotOurs, "damaged: " + verdict};
    }
    bool hasTable = false;
    if (Attempt schema = checkSchema(db, hasTable); schema.outcome != Outcome::Ok) {
        return schema;
    }

    // WAL with FULL sync: every commit is on disk when it returns, at ~0.2 ms a write.
    std::string mode;
    rc = eachRow(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc != SQLITE_OK) {
        return fromError(db, rc);
    }
    if (mode != "wal") {
        return {Outcome::Failed, "cannot switch to WAL (journal mode stays " + mode + ")"};
    }
    const char* setup =
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
        " WITHOUT ROWID;";
    rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fromError(db, rc);
    }
    // A file we can read but never write would lose every save of the session: try one.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('', 0); ROLLBACK;", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed = fromError(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        failed.reason = "cannot write to it: " + failed.reason;
        return failed;
    }

    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&prefs.upsert_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET "
                         "value = excluded.value"},
        {&prefs.erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&prefs.eraseAll_, "DELETE FROM prefs"},
        {&prefs.select_, "SELECT value FROM prefs WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK) {
            return fromError(db, rc);
        }
    }

    // Odd rows are left on disk untouched and only kept out of the game's view.
    prefs.cache_.clear();
    rc = eachRow(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
        const std::string key = columnText(s, 0);
        const int type = sqlite3_column_type(s, 1);
        std::string problem;
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            problem = "the key is not text";
        } else if (type != SQLITE_INTEGER) {
            static constexpr const char* kTypeNames[] = {"",     "integer", "a real number",
                                                         "text", "a blob",  "null"};
            problem = fmt::format("value is {}, not an integer", kTypeNames[type]);
        } else if (const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                   v < std::numeric_limits<std::int32_t>::min() ||
                   v > std::numeric_limits<std::int32_t>::max()) {
            problem = fmt::format("value {} is outside the 32-bit range", v);
        } else {
            prefs.cache_.insert_or_assign(key, static_cast<std::int32_t>(v));
            return;
        }
        storeLog().warn("{}: prefs: {}: {}; row kept on disk, not loaded", file.string(), printable(key),
                        problem);
    });
    if (rc != SQLITE_OK) {
        return fromError(db, rc);
    }
    return {};
}

Prefs Prefs::open(const fs::path& directory) {
    Prefs prefs;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        storeLog().error("{}: cannot create the store directory: {}; playing without saving",
                         directory.string(), ec.message());
        return prefs;
    }
    const fs::path file = directory / kFileName;

    Attempt first = PrefsOpener::attempt(prefs, file);
    if (first.outcome == Outcome::NotOurs) {
        // Leave its WAL beside it, unapplied, so the moved copy is exactly what we found.
        if (prefs.db_) {
            sqlite3_db_config(prefs.db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        prefs.close();
        std::string problem;
        if (const auto moved = moveAside(file, problem)) {
            storeLog().error("{}: not a valid store ({}); moved it to {} and started a fresh one",
                             file.string(), first.reason, moved->string());
            first = PrefsOpener::attempt(prefs, file);
        } else {
            first = {Outcome::Failed, fmt::format("not a valid store ({}) and cannot move it aside: {}",
                                                  first.reason, problem)};
        }
    }
    if (first.outcome != Outcome::Ok) {
        prefs.close();
        prefs.cache_.clear();
        storeLog().error("{}: cannot open the store: {}; playing without saving", file.string(),
                         first.reason);
        return prefs;
    }
    prefs.file_ = file;
    return prefs;
}

fs::path Prefs::defaultDirectory() {
    // Relative values are ignored, as the base-directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return fs::path(xdg) / "harbor-pilot";
    }
    fs::path home;
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    return home / ".local" / "share" / "harbor-pilot";
}

Prefs::Prefs(Prefs&& other) noexcept
    : file_(std::move(other.file_)), db_(std::exchange(other.db_, nullptr)),
      upsert_(std::exchange(other.upsert_, nullptr)), erase_(std::exchange(other.erase_, nullptr)),
      eraseAll_(std::exchange(other.eraseAll_, nullptr)), select_(std::exchange(other.select_, nullptr)),
      cache_(std::move(other.cache_)) {}

Prefs& Prefs::operator=(Prefs&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::move(other.file_);
        db_ = std::exchange(other.db_, nullptr);
        upsert_ = std::exchange(other.upsert_, nullptr);
        erase_ = std::exchange(other.erase_, nullptr);
        eraseAll_ = std::exchange(other.eraseAll_, nullptr);
        select_ = std::exchange(other.select_, nullptr);
        cache_ = std::move(other.cache_);
    }
    return *this;
}

Prefs::~Prefs() {
    close();
}

void Prefs::close() noexcept {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_, &select_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

std::int32_t Prefs::getInt(std::string_view key, std::int32_t fallback) const noexcept {
    const auto it = cache_.find(key);
    return it == cache_.end() ? fallback : it->second;
}

bool Prefs::hasKey(std::string_view key) const noexcept {
    return cache_.find(key) != cache_.end();
}

int Prefs::step(sqlite3_stmt* statement) {
    // The busy timeout already waited; a copy of the game still writing gets a few more tries.
    int rc = sqlite3_step(statement);
    for (int attempt = 1; attempt < kBusyAttempts && isBusy(rc); ++attempt) {
        sqlite3_reset(statement);
        rc = sqlite3_step(statement);
    }
    return rc;
}

bool Prefs::exec(const char* sql, std::string_view what) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    for (int attempt = 1; attempt < kBusyAttempts && isBusy(rc); ++attempt) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        storeLog().error("{}: cannot {}: {}", file_.string(), what, sqlite3_errmsg(db_));
    }
    return rc == SQLITE_OK;
}

bool Prefs::run(sqlite3_stmt* statement, std::string_view what, const std::string_view* key) {
    const int rc = step(statement);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
        storeLog().error("{}: cannot {}{}: {}", file_.string(), what,
                         key ? " " + printable(*key) : std::string(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

void Prefs::remember(std::string_view key, std::int32_t value) {
    if (const auto it = cache_.find(key); it != cache_.end()) {
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
}

bool Prefs::setInt(std::string_view key, std::int32_t value) {
    if (db_) {
        sqlite3_bind_text(upsert_, 1, keyBytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        if (!run(upsert_, "save", &key)) {
            return false;
        }
    }
    remember(key, value);
    return db_ != nullptr;
}

std::optional<std::int32_t> Prefs::readDisk(std::string_view key) {
    sqlite3_bind_text(select_, 1, keyBytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::int32_t> value;
    const int rc = step(select_);
    if (rc == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(select_, 0);
        // Odd rows read as absent, as they do at open.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            value = static_cast<std::int32_t>(v);
        }
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // Reading the old value failed: writing over it would guess, so the change is dropped.
        throw std::runtime_error(fmt::format("cannot read {}: {}", printable(key), sqlite3_errmsg(db_)));
    }
    return value;
}

std::int32_t Prefs::Change::getInt(std::string_view key, std::int32_t fallback) {
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
        if (it->first == key) {
            return it->second;
        }
    }
    if (!prefs_.db_) {
        return prefs_.getInt(key, fallback);
    }
    const std::optional<std::int32_t> value = prefs_.readDisk(key);
    if (value) {
        read_.emplace_back(std::string(key), *value);
    }
    return value.value_or(fallback);
}

void Prefs::Change::setInt(std::string_view key, std::int32_t value) {
    written_.emplace_back(std::string(key), value);
    if (!prefs_.db_ || failed_) {
        return;
    }
    sqlite3_bind_text(prefs_.upsert_, 1, keyBytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(prefs_.upsert_, 2, value);
    failed_ = !prefs_.run(prefs_.upsert_, "save", &key);
}

std::int32_t Prefs::Change::addInt(std::string_view key, std::int64_t amount) {
    const std::int64_t sum = std::int64_t{getInt(key)} + amount;
    const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    setInt(key, value);
    return value;
}

bool Prefs::transact(const std::function<bool(Change&)>& edit) {
    Change change(*this);
    if (!db_) {
        if (!edit(change)) {
            return false;
        }
        for (const auto& [key, value] : change.written_) {
            remember(key, value);
        }
        return true;
    }
    // IMMEDIATE takes the write lock first, so nothing read inside can change before the commit.
    if (!exec("BEGIN IMMEDIATE", "start a change")) {
        return false;
    }
    bool wanted = false;
    try {
        wanted = edit(change);
    } catch (const std::exception& e) {
        storeLog().error("{}: change dropped: {}", file_.string(), e.what());
        change.failed_ = true;
    }
    if (!wanted || change.failed_ || !exec("COMMIT", "save a change")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // What another copy wrote since we opened is now what the game reads, too.
    for (const auto& list : {&change.read_, &change.written_}) {
        for (const auto& [key, value] : *list) {
            remember(key, value);
        }
    }
    return true;
}

bool Prefs::deleteKey(std::string_view key) {
    if (db_) {
        sqlite3_bind_text(erase_, 1, keyBytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
        if (!run(erase_, "delete", &key)) {
            return false;
        }
    }
    if (const auto it = cache_.find(key); it != cache_.end()) {
        cache_.erase(it);
    }
    return db_ != nullptr;
}

bool Prefs::deleteAll() {
    if (db_ && !run(eraseAll_, "delete every key", nullptr)) {
        return false;
    }
    cache_.clear();
    return db_ != nullptr;
}

void Prefs::setBusyWait(std::chrono::milliseconds wait) {
    if (db_) {
        sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
    }
}

void Prefs::checkpoint() {
    if (!db_) {
        return;
    }
    // TRUNCATE also shrinks the log file back to nothing; only our own connection reads it.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        storeLog().warn("{}: checkpoint failed: {}", file_.string(), sqlite3_errmsg(db_));
    }
}

} // namespace hp

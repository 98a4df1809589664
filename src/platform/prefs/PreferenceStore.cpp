#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/files/DataFolder.h"
#include "platform/prefs/StoreRows.h"
#include "platform/prefs/WalJournal.h"

namespace prefs {

namespace {

// The value column has no declared type, so SQLite keeps each value in its own storage class
// (INTEGER, REAL, TEXT) instead of converting it. user_version tells our store from other databases.
constexpr const char* createSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK(kind IN ('int', 'float', 'text')),"
    " value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* schemaVersion = "1";
// How long an open or a write waits for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 3000;
constexpr const char* schemaColumns = "key,kind,value";

// Statements are kept prepared between calls; this returns one to a clean state when a call ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, so an empty view still needs a real address.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// Runs fixed SQL and gives the first column of its first rows, joined by "; " ("" when there are none).
int queryText(sqlite3* db, const char* sql, std::string& out, int maxRows = 1) {
    sqlite3_stmt* statement = nullptr;
    out.clear();
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (int row = 0; rc == SQLITE_OK && row < maxRows; ++row) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW) break;
        out += (row ? "; " : "") + std::string(columnText(statement, 0));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return path.string() + std::string(suffix);
}

// `base`, or `base-2`, `base-3`, ... : the first name that neither exists nor has a -wal beside it,
// so nothing kept earlier (even in the same second) is overwritten.
std::filesystem::path unusedName(const std::string& base) {
    std::filesystem::path name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec) || std::filesystem::exists(withSuffix(name, "-wal"), ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// An SQLite URI for `file` with `query`: the path percent-encoded, so no character of it can turn
// into a URI parameter.
std::string fileUri(const std::filesystem::path& file, std::string_view query) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xf];
        }
    }
    return uri + "?" + std::string(query);
}

// An in-memory database with the store's table, or nullptr.
sqlite3* openMemoryDatabase() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, createSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    sqlite3_close_v2(db);
    return nullptr;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) {
        text.append(text.empty() ? "'" : ", '").append(key).append("'");
    }
    return text;
}

void logCopy(const StoreRows::Copy& copy, std::string_view what) {
    if (copy.copied == 0 && copy.lost.empty()) {
        spdlog::error("prefs: {}: no value could be read", what);
        return;
    }
    if (copy.lost.empty() && copy.allKeysListed) {
        spdlog::warn("prefs: {}: all {} value(s) read", what, copy.copied);
        return;
    }
    std::string lost = joined(copy.lost);
    if (!copy.allKeysListed)
        lost.append(lost.empty() ? "" : ", and ").append("every key on the pages that no longer read");
    spdlog::error("prefs: {}: {} value(s) read; lost {}", what, copy.copied, lost);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        spdlog::info("prefs: no store file given; preferences last only for this run");
        accessProblem_ = "no store file was given";
        openInMemory();
        return;
    }
    keepDamagedJournal();
    std::string reason;
    OpenResult result = openFile(reason);
    if (result == OpenResult::BadFile) {
        // What still reads goes to memory first: the fresh store can only be made once the file is gone.
        sqlite3* rescued = openMemoryDatabase();
        if (db_ && rescued) logCopy(StoreRows::copy(db_, rescued), "salvaging " + file_.string());
        close(false);
        result = moveBadFileAside(reason) ? openFile(reason) : OpenResult::Failed;
        if (result == OpenResult::Ok && rescued) {
            const StoreRows::Copy restored = StoreRows::copy(rescued, db_);
            if (!restored.lost.empty()) logCopy(restored, "writing the salvaged values into the fresh store");
        } else if (result != OpenResult::Ok && rescued) {
            // The damaged file stays where it is; what was salvaged is shown, and nothing is saved.
            close(false);
            std::swap(db_, rescued);
            if (prepareStatements()) {
                access_ = Access::ReadOnly;
                accessProblem_ = reason;
                spdlog::error("prefs: cannot save to {} ({}); its salvaged values last only for this run",
                              file_.string(), reason);
                sqlite3_close_v2(rescued);
                return;
            }
        }
        sqlite3_close_v2(rescued);
    }
    if (result == OpenResult::Ok) {
        access_ = Access::Saved;
        return;
    }
    close(false);
    accessProblem_ = lockedByAnother_ ? "another copy of the game is using it (" + reason + ")" : reason;
    std::error_code ec;
    // A file locked by another copy would keep us waiting again; its values are that copy's to show.
    if (!lockedByAnother_ && std::filesystem::exists(file_, ec) && readIntoMemory()) {
        access_ = Access::ReadOnly;
        spdlog::error("prefs: cannot save to {} ({}); its values are shown, and this run's changes are not saved",
                      file_.string(), reason);
        return;
    }
    spdlog::error("prefs: cannot open {} ({}); preferences last only for this run", file_.string(), accessProblem_);
    openInMemory();
}

PreferenceStore::~PreferenceStore() {
    close(true);
}

PreferenceStore& PreferenceStore::instance() {
    static PreferenceStore store([] {
        std::string error;
        if (auto folder = files::DataFolder::ensure(&error)) return *folder / fileName;
        spdlog::error("prefs: no data folder ({}); preferences last only for this run", error);
        return std::filesystem::path();
    }());
    return store;
}

PreferenceStore::OpenResult PreferenceStore::openFile(std::string& reason) {
    lockedByAnother_ = false;
    // SQLite takes an empty file for an empty database, but ours always holds at least its schema
    // (a new one is linked into place whole): an empty one means its content was lost, and it is
    // kept for a look like any other bad file.
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec) && !createFile(reason)) return OpenResult::Failed;
    if (std::filesystem::is_regular_file(file_, ec) && std::filesystem::file_size(file_, ec) == 0 && !ec) {
        reason = "the file is empty";
        return OpenResult::BadFile;
    }

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Failed;
    }
    // Set before the first read: another copy of the game starting at the same moment holds the
    // file's locks for a few milliseconds.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }

    // Only a file SQLite itself calls damaged is moved aside. Other errors (locked by another
    // process, I/O, permissions) may pass, and must not cost the player the file.
    auto sqliteFailure = [&](int code) {
        reason = sqlite3_errmsg(db_);
        int primary = code & 0xff;
        lockedByAnother_ = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::BadFile : OpenResult::Failed;
    };

    std::string check;
    if (rc = queryText(db_, "PRAGMA quick_check", check, 4); rc != SQLITE_OK) return sqliteFailure(rc);
    if (check != "ok") {
        reason = "integrity check: " + check;
        return OpenResult::BadFile;
    }

    std::string version, tableCount, columns;
    if (rc = queryText(db_, "PRAGMA user_version", version); rc != SQLITE_OK) return sqliteFailure(rc);
    if (rc = queryText(db_, "SELECT count(*) FROM sqlite_master", tableCount); rc != SQLITE_OK)
        return sqliteFailure(rc);
    if (rc = queryText(db_,
                       "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                       columns);
        rc != SQLITE_OK)
        return sqliteFailure(rc);
    bool fresh = version == "0" && tableCount == "0";
    if (!fresh && (version != schemaVersion || columns != schemaColumns)) {
        reason = "unexpected schema (user_version " + version + ", prefs columns '" + columns + "')";
        return OpenResult::BadFile;
    }

    // With synchronous=NORMAL a commit is written to the journal without waiting for the disk: it
    // survives the process being killed, and sync() makes it survive a power cut.
    std::string mode;
    if (rc = queryText(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) return sqliteFailure(rc);
    if (mode != "wal") spdlog::warn("prefs: {} cannot use a WAL journal; using journal mode {}", file_.string(), mode);
    if (rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return sqliteFailure(rc);
    if (fresh && (rc = sqlite3_exec(db_, createSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return sqliteFailure(rc);
    if (!prepareStatements()) {
        reason = sqlite3_errmsg(db_);
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool PreferenceStore::createFile(std::string& reason) const {
    // Made under a name of its own, then linked into place: link() never replaces a file, so of two
    // copies of the game starting at once one store wins whole and the other opens it.
    static std::atomic<unsigned> made{0};
    const std::filesystem::path temporary =
        withSuffix(file_, ".new-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    sqlite3* db = nullptr;
    std::string mode;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, createSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);

    bool placed = false;
    if (rc == SQLITE_OK) {
        if (::link(temporary.c_str(), file_.c_str()) == 0 || errno == EEXIST) {
            placed = true;
        } else if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
            // A file system without hard links: a rename can replace, so only when still free.
            std::error_code ec;
            if (!std::filesystem::exists(file_, ec)) std::filesystem::rename(temporary, file_, ec);
            placed = !ec;
            if (ec) reason = ec.message();
        } else {
            reason = std::strerror(errno);
        }
    }
    std::error_code ec;
    for (std::string_view suffix : {"", "-wal", "-shm"}) std::filesystem::remove(withSuffix(temporary, suffix), ec);
    return placed;
}

void PreferenceStore::keepDamagedJournal() {
    const std::filesystem::path journal = withSuffix(file_, "-wal");
    const WalJournal::Inspection check = WalJournal::inspect(journal);
    if (!check.damaged) return;
    // Copied, not moved: SQLite still reads the part before the damage, and the copy keeps the rest.
    const std::filesystem::path kept = unusedName(journal.string() + ".damaged-" + utcStamp());
    std::error_code ec;
    std::filesystem::copy_file(journal, kept, ec);
    if (ec) {
        spdlog::error(
            "prefs: the journal {} is damaged at byte {}: the {} commit(s) after it cannot be read, "
            "and it cannot be copied aside: {}",
            journal.string(), check.readableBytes, check.commitsLost, ec.message());
        return;
    }
    keptDamagedJournal_ = kept;
    spdlog::error(
        "prefs: the journal {} is damaged at byte {}: the {} commit(s) after it cannot be read; kept a "
        "copy as {}",
        journal.string(), check.readableBytes, check.commitsLost, kept.string());
}

bool PreferenceStore::readIntoMemory() {
    // A read-only connection sees the journal too; where even that cannot open (the journal cannot
    // be read or its index made), the file is read by itself.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* source = nullptr;
        std::string count;
        bool read = sqlite3_open_v2(fileUri(file_, query).c_str(), &source,
                                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
        if (read) sqlite3_busy_timeout(source, kBusyTimeoutMs);
        read = read && queryText(source, "SELECT count(*) FROM prefs", count) == SQLITE_OK;
        if (read) {
            openInMemory();
            read = db_ != nullptr;
            if (read) {
                const StoreRows::Copy copy = StoreRows::copy(source, db_);
                if (!copy.lost.empty() || !copy.allKeysListed) logCopy(copy, "reading " + file_.string());
            }
        }
        sqlite3_close_v2(source);
        if (read) return true;
    }
    return false;
}

bool PreferenceStore::moveBadFileAside(const std::string& reason) {
    const std::filesystem::path kept = unusedName(file_.string() + ".corrupt-" + utcStamp());
    std::error_code ec;
    std::filesystem::rename(file_, kept, ec);
    if (ec) {
        spdlog::error("prefs: {} is not a usable preference store ({}) and cannot be moved aside: {}", file_.string(),
                      reason, ec.message());
        return false;
    }
    keptBadFile_ = kept;
    // Same suffixes as SQLite's, so the kept file still opens with its own journal. A journal left
    // behind would be replayed into the fresh store, so failing to move it stops the fresh start.
    for (std::string_view suffix : {"-wal", "-shm"}) {
        auto from = withSuffix(file_, suffix);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, withSuffix(kept, suffix), ec);
        if (ec) {
            spdlog::error("prefs: {} is not a usable preference store ({}); kept it as {} but cannot move {}: {}",
                          file_.string(), reason, kept.string(), from.string(), ec.message());
            return false;
        }
    }
    spdlog::error("prefs: {} is not a usable preference store ({}); kept it as {} and starting a fresh store",
                  file_.string(), reason, kept.string());
    return true;
}

void PreferenceStore::openInMemory() {
    db_ = openMemoryDatabase();
    if (db_ && prepareStatements()) return;
    spdlog::error("prefs: cannot keep preferences even in memory: {}", db_ ? sqlite3_errmsg(db_) : "out of memory");
    close(false);
}

bool PreferenceStore::prepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT kind, value FROM prefs WHERE key = ?1", &select_) &&
           prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &delete_) && prepare("DELETE FROM prefs", &deleteAll_);
}

bool PreferenceStore::sync() {
    std::lock_guard lock(mutex_);
    if (!db_ || access_ != Access::Saved) return true;
    // A checkpoint syncs the journal before copying it into the file and the file after. Passive:
    // a save point never waits for another copy of the game reading the store.
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        spdlog::error("prefs: cannot sync {} at a save point: {}", file_.string(), sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void PreferenceStore::close(bool checkpoint) {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (!db_) return;
    // Closing normally folds the journal into the file; a file about to be kept aside must keep
    // its original bytes.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

template <class T, class Extract>
T PreferenceStore::read(std::string_view key, const char* kind, T defaultValue, Extract extract) const {
    std::lock_guard lock(mutex_);
    if (!select_) return defaultValue;
    StatementUse use(select_);
    if (!bindText(select_, 1, key)) return defaultValue;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        spdlog::error("prefs: cannot read '{}': {}", key, sqlite3_errmsg(db_));
        return defaultValue;
    }
    std::string_view stored = columnText(select_, 0);
    if (stored != kind) {
        spdlog::warn("prefs: '{}' holds a {} value, read as {}; using the default", key, stored, kind);
        return defaultValue;
    }
    if (std::optional<T> value = extract(select_)) return *value;
    spdlog::warn("prefs: '{}' holds a value that is not a valid {}; using the default", key, kind);
    return defaultValue;
}

template <class Bind>
bool PreferenceStore::change(sqlite3_stmt* statement, std::string_view action, std::string_view key, Bind bind) {
    std::lock_guard lock(mutex_);
    if (!statement) {
        spdlog::error("prefs: cannot {} '{}': no store is open", action, key);
        return false;
    }
    StatementUse use(statement);
    if (!bind(statement) || sqlite3_step(statement) != SQLITE_DONE) {
        spdlog::error("prefs: cannot {} '{}': {}", action, key, sqlite3_errmsg(db_));
        return false;
    }
    if (access_ != Access::Saved) {
        spdlog::warn("prefs: {} '{}' done in memory only; it is lost when the game exits", action, key);
        return false;
    }
    return true;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return read(key, "int", defaultValue, [](sqlite3_stmt* statement) -> std::optional<int> {
        sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    });
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return read(key, "float", defaultValue, [](sqlite3_stmt* statement) -> std::optional<float> {
        double value = sqlite3_column_double(statement, 1);
        if (sqlite3_column_type(statement, 1) != SQLITE_FLOAT ||
            (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()))
            return std::nullopt;
        return static_cast<float>(value);
    });
}

std::string PreferenceStore::getString(std::string_view key, std::string defaultValue) const {
    return read(key, "text", std::move(defaultValue), [](sqlite3_stmt* statement) -> std::optional<std::string> {
        if (sqlite3_column_type(statement, 1) != SQLITE_TEXT) return std::nullopt;
        return std::string(columnText(statement, 1));
    });
}

bool PreferenceStore::setInt(std::string_view key, int value) {
    return change(upsert_, "save", key, [&](sqlite3_stmt* statement) {
        return bindText(statement, 1, key) && bindText(statement, 2, "int") &&
               sqlite3_bind_int(statement, 3, value) == SQLITE_OK;
    });
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL, which no reader could tell from a broken row.
    if (std::isnan(value)) {
        spdlog::error("prefs: refused to save NaN as '{}'", key);
        return false;
    }
    return change(upsert_, "save", key, [&](sqlite3_stmt* statement) {
        return bindText(statement, 1, key) && bindText(statement, 2, "float") &&
               sqlite3_bind_double(statement, 3, value) == SQLITE_OK;
    });
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    return change(upsert_, "save", key, [&](sqlite3_stmt* statement) {
        return bindText(statement, 1, key) && bindText(statement, 2, "text") && bindText(statement, 3, value);
    });
}

bool PreferenceStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!select_) return false;
    StatementUse use(select_);
    return bindText(select_, 1, key) && sqlite3_step(select_) == SQLITE_ROW;
}

bool PreferenceStore::deleteKey(std::string_view key) {
    return change(delete_, "delete", key, [&](sqlite3_stmt* statement) { return bindText(statement, 1, key); });
}

bool PreferenceStore::deleteAll() {
    return change(deleteAll_, "delete", "all keys", [](sqlite3_stmt*) { return true; });
}

}  // namespace prefs

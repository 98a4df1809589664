#include "platform/prefs/StoreRows.h"

#include <sqlite3.h>

#include <set>

namespace prefs {

namespace {

// Finalizes a statement however the call leaves.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

std::string textOf(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Steps a prepared "... LIMIT 1 OFFSET ?1" statement to row `n`.
int stepTo(sqlite3_stmt* statement, int n) {
    sqlite3_reset(statement);
    sqlite3_bind_int(statement, 1, n);
    return sqlite3_step(statement);
}

}  // namespace

// Rows are reached by their place in the table, not by key: a lookup by key compares against the
// keys on its way, and one cell whose overflow pages are damaged would fail every lookup that
// passes it. Skipping rows with OFFSET reads none of their columns.
StoreRows::Copy StoreRows::copy(sqlite3* from, sqlite3* to) {
    Copy result;
    Statement write(to, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    if (!write) return result;
    const bool transaction = sqlite3_exec(to, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::set<std::string> seen;

    enum class Walk { End, Met, Broke };
    auto walk = [&](const char* keySql, const char* rowSql) {
        Statement keyAt(from, keySql), rowAt(from, rowSql);
        if (!keyAt || !rowAt) return Walk::Broke;
        for (int n = 0;; ++n) {
            const int rc = stepTo(keyAt.get(), n);
            if (rc == SQLITE_DONE) return Walk::End;
            if (rc != SQLITE_ROW) return Walk::Broke;
            const std::string key = textOf(keyAt.get(), 0);
            if (!seen.insert(key).second) return Walk::Met;
            bool copied = false;
            if (stepTo(rowAt.get(), n) == SQLITE_ROW && textOf(rowAt.get(), 0) == key &&
                sqlite3_column_type(rowAt.get(), 2) != SQLITE_NULL) {
                sqlite3_reset(write.get());
                sqlite3_bind_value(write.get(), 1, sqlite3_column_value(rowAt.get(), 0));
                sqlite3_bind_value(write.get(), 2, sqlite3_column_value(rowAt.get(), 1));
                sqlite3_bind_value(write.get(), 3, sqlite3_column_value(rowAt.get(), 2));
                copied = sqlite3_step(write.get()) == SQLITE_DONE;
            }
            if (copied)
                ++result.copied;
            else
                result.lost.push_back(key);
        }
    };
    // From the front until the end or a page that does not read; then from the back to meet it.
    if (walk("SELECT key FROM prefs LIMIT 1 OFFSET ?1", "SELECT key, kind, value FROM prefs LIMIT 1 OFFSET ?1") ==
        Walk::Broke)
        result.allKeysListed =
            walk("SELECT key FROM prefs ORDER BY key DESC LIMIT 1 OFFSET ?1",
                 "SELECT key, kind, value FROM prefs ORDER BY key DESC LIMIT 1 OFFSET ?1") != Walk::Broke;

    if (transaction && sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(to, "ROLLBACK", nullptr, nullptr, nullptr);
        result.lost.assign(seen.begin(), seen.end());
        result.copied = 0;
    }
    return result;
}

}  // namespace prefs

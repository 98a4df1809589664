#pragma once
// Everything the game remembers between launches: a flat map from a text key to one value that is
// an int, a float or a text.
//
//   auto& prefs = prefs::PreferenceStore::instance();          // prefs.sqlite in the data folder
//   int best = prefs.getInt("score.best", 0);                  // 0 when the key was never written
//   if (score > best) prefs.setInt("score.best", score);       // on disk when this returns true
//   float sensitivity = prefs.getFloat("input.sensitivity", 1.f);
//   prefs.setString("player.name", "Viper");
//   prefs.deleteKey("tutorial.done");
//
// A key keeps the kind it was last written with: reading it as another kind logs a warning and
// returns the caller's default, and writing it with another kind replaces both value and kind.
//
// Each set or delete is committed to disk before it returns (SQLite, WAL journal, synchronous=FULL),
// so a write that returned true survives the game being killed right after it. A store file that is
// not a sound preference database is never overwritten: it is moved aside as
// `<file>.corrupt-<UTC time>` (with its -wal and -shm), the move is logged as an error, and a fresh
// store takes its place. When no file can be opened at all, the store keeps the values in memory for
// this run: reads and writes still work, and writes return false.
//
// Calls may come from any thread. Tests and tools open their own store on any file:
//   prefs::PreferenceStore store(folder / "prefs.sqlite");
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace prefs {

class PreferenceStore {
public:
    static constexpr std::string_view fileName = "prefs.sqlite";

    // Opens the store at `file`, creating it when missing; an empty path keeps it in memory.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The game's store: fileName inside files::DataFolder, opened on first use.
    static PreferenceStore& instance();

    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string defaultValue) const;

    // True once the value is on disk. NaN is refused.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // False when the values live in memory only, because the file could not be opened.
    bool isPersistent() const { return persistent_; }
    const std::filesystem::path& file() const { return file_; }
    // Where a broken store file was moved when this store opened; empty when there was none.
    const std::filesystem::path& keptBadFile() const { return keptBadFile_; }

private:
    enum class OpenResult { Ok, BadFile, Failed };

    OpenResult openFile(std::string& reason);
    bool moveBadFileAside(const std::string& reason);
    void openInMemory();
    bool prepareStatements();
    void close(bool checkpoint);

    template <class T, class Extract>
    T read(std::string_view key, const char* kind, T defaultValue, Extract extract) const;
    template <class Bind>
    bool change(sqlite3_stmt* statement, std::string_view action, std::string_view key, Bind bind);

    std::filesystem::path file_;
    std::filesystem::path keptBadFile_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace prefs

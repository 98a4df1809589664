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
// Each set or delete is committed before it returns (SQLite, WAL journal, synchronous=NORMAL): the
// commit is in the journal, so a write that returned true survives the game being killed right
// after it. What a power cut could still take is made durable at the game's save points (mission
// end, pause, going to the background, quit) by sync(): one checkpoint, synced to disk. A new store file
// appears whole (made beside it, then linked into place), so two first starts never meet a half-made
// one. Another copy of the game holding the file is waited for, for a few seconds.
//
// A store file that is not a sound preference database is never overwritten: every value that still
// reads is salvaged into a fresh store, the file is moved aside as `<file>.corrupt-<UTC time>` (with
// its -wal and -shm), and the move and the keys lost are logged as errors. A journal (-wal) that is
// damaged, so that SQLite would drop commits behind the damage, is copied to
// `<file>-wal.damaged-<UTC time>` first.
//
// access() says whether progress is being saved. A file that cannot be written (read-only, a full
// disk, a journal that cannot be opened) is read into memory: the player's progress shows, and this
// run's changes last until the game exits (ReadOnly). When nothing can be read (locked by another
// copy, no folder) the store starts empty in memory (Unavailable). Either way reads and writes work,
// writes return false, and accessProblem() says why, for the player to be told.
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

    // A save point: every write so far is made durable against a power cut too (the journal is
    // synced and folded into the file). True when it is, or when there is nothing to save.
    bool sync();

    bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();

    enum class Access {
        Saved,        // every write is on disk when it returns true
        ReadOnly,     // the file's values, read into memory; nothing is saved
        Unavailable,  // nothing could be read; values of this run live in memory
    };
    Access access() const { return access_; }
    // Why progress is not being saved (empty when it is), e.g. "the file is read-only".
    const std::string& accessProblem() const { return accessProblem_; }
    // False when the values live in memory only.
    bool isPersistent() const { return access_ == Access::Saved; }
    const std::filesystem::path& file() const { return file_; }
    // Where a broken store file was moved when this store opened; empty when there was none.
    const std::filesystem::path& keptBadFile() const { return keptBadFile_; }
    // Where a copy of a damaged journal was kept when this store opened; empty when there was none.
    const std::filesystem::path& keptDamagedJournal() const { return keptDamagedJournal_; }

private:
    enum class OpenResult { Ok, BadFile, Failed };

    OpenResult openFile(std::string& reason);
    bool createFile(std::string& reason) const;
    void keepDamagedJournal();
    bool moveBadFileAside(const std::string& reason);
    bool salvageInto(sqlite3* fresh, const char* what);
    bool readIntoMemory();
    void openInMemory();
    bool prepareStatements();
    void close(bool checkpoint);

    template <class T, class Extract>
    T read(std::string_view key, const char* kind, T defaultValue, Extract extract) const;
    template <class Bind>
    bool change(sqlite3_stmt* statement, std::string_view action, std::string_view key, Bind bind);

    std::filesystem::path file_;
    std::filesystem::path keptBadFile_;
    std::filesystem::path keptDamagedJournal_;
    Access access_ = Access::Unavailable;
    std::string accessProblem_;
    bool lockedByAnother_ = false;  // the last open failed waiting for another connection's lock
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace prefs

#pragma once
// Reads an SQLite write-ahead journal (a store's "-wal" file) the way SQLite's recovery does, to
// tell whether recovery would drop transactions that were committed. SQLite stops at the first
// frame whose checksum or salt is wrong and silently forgets everything after it; a damaged byte in
// the middle of the journal would lose the commits behind it without a word.
//
//   if (auto check = prefs::WalJournal::inspect(file + "-wal"); check.damaged)
//       spdlog::error("{} commits after byte {} cannot be read", check.commitsLost, check.readableBytes);
//
// A journal is damaged only when a frame of its current generation (same salts as its header) that
// ends a transaction lies behind the break. Leftover frames of earlier generations and the torn
// tail of a transaction cut off by a crash are normal: nothing acknowledged was in them.
#include <cstdint>
#include <filesystem>

namespace prefs {

class WalJournal {
public:
    struct Inspection {
        bool damaged = false;
        // Where recovery stops: the header and the whole frames before the first bad one.
        std::uint64_t readableBytes = 0;
        // Transactions of the journal's generation that end after that point.
        int commitsLost = 0;
    };

    // A missing or empty journal is not damaged.
    static Inspection inspect(const std::filesystem::path& journal);
};

}  // namespace prefs

/*
 * Loads a whole write-ahead journal into memory and replays its checksum chain to find where
 * recovery would stop. The header seeds the running checksum and supplies page size and salts; one
 * pass walks the frames until one fails, and a second counts the commit frames from there on that
 * carry the same salts. Such commits alone make the journal damaged. A file that is missing or
 * shorter than a header gives the default, undamaged result.
 */
#include "platform/prefs/WalJournal.h"

#include <array>
#include <fstream>
#include <system_error>
#include <vector>

namespace prefs {

namespace {

// The journal's layout, as SQLite's file format documents it.
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t littleEndian(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// SQLite's running checksum over 8-byte steps, words in the byte order the magic names.
struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool bigEndianWords = false;

    // Both sums carry over from call to call, so data must be added in file order. Starting from
    // zero, the words 1 and 2 give s0 = 1 and s1 = 3.
    void add(const unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            const std::uint32_t a = bigEndianWords ? bigEndian(data + i) : littleEndian(data + i);
            const std::uint32_t b = bigEndianWords ? bigEndian(data + i + 4) : littleEndian(data + i + 4);
            s0 += a + s1;
            s1 += b + s0;
        }
    }
    // The stored sums are big-endian even when the words were summed as little-endian.
    bool matches(const unsigned char* stored) const { return bigEndian(stored) == s0 && bigEndian(stored + 4) == s1; }
};

bool validPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

WalJournal::Inspection WalJournal::inspect(const std::filesystem::path& journal) {
    Inspection result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(journal, ec)) return result;  // SQLite refuses anything else itself
    std::ifstream in(journal, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::filesystem::file_size(journal, ec)));
    if (ec || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return result;
    if (bytes.size() < kHeaderSize) return result;  // a journal cut off before its first commit

    const unsigned char* header = bytes.data();
    const std::uint32_t magic = bigEndian(header);
    const std::uint32_t pageSize = bigEndian(header + 8);
    Checksum running;
    running.bigEndianWords = magic == kMagicBigEndian;
    running.add(header, 24);
    const bool headerSound = (magic == kMagicLittleEndian || magic == kMagicBigEndian) &&
                             bigEndian(header + 4) == kVersion && validPageSize(pageSize) &&
                             running.matches(header + 24);

    // Without a sound header the frames' own page size and salts are the best guess of the journal's.
    const std::size_t frameSize = kFrameHeaderSize + (validPageSize(pageSize) ? pageSize : 4096);
    // The division drops a torn last frame: with 4096-byte pages a frame takes 4120 bytes, so a
    // 10000-byte file counts two.
    const std::size_t frameCount = (bytes.size() - kHeaderSize) / frameSize;
    auto frame = [&](std::size_t i) { return bytes.data() + kHeaderSize + i * frameSize; };
    std::array<std::uint32_t, 2> salts{bigEndian(header + 16), bigEndian(header + 20)};
    if (!headerSound && frameCount > 0) salts = {bigEndian(frame(0) + 8), bigEndian(frame(0) + 12)};

    std::size_t readableFrames = 0;
    if (headerSound) {
        for (; readableFrames < frameCount; ++readableFrames) {
            const unsigned char* f = frame(readableFrames);
            if (bigEndian(f) == 0 || bigEndian(f + 8) != salts[0] || bigEndian(f + 12) != salts[1]) break;
            // The salts and the stored checksum stay out of the sum; only the first 8 header bytes
            // and the page go in.
            running.add(f, 8);
            running.add(f + kFrameHeaderSize, frameSize - kFrameHeaderSize);
            if (!running.matches(f + 16)) break;
        }
        result.readableBytes = kHeaderSize + readableFrames * frameSize;
    }
    // After an unsound header this starts at frame 0. Checksums are not tested here, because the
    // chain cannot be continued past a break.
    for (std::size_t i = readableFrames; i < frameCount; ++i) {
        const unsigned char* f = frame(i);
        const bool sameGeneration = bigEndian(f + 8) == salts[0] && bigEndian(f + 12) == salts[1];
        // A nonzero second word marks a frame that ends a transaction.
        if (sameGeneration && bigEndian(f + 4) != 0) ++result.commitsLost;
    }
    result.damaged = result.commitsLost > 0;
    return result;
}

}  // namespace prefs

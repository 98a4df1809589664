/*
 * Turns a linked program's bytes into a file with a 32-byte header and back. store() appends the
 * header fields in the order in which problemWith() and load() read them by fixed offset, so a
 * change to one side needs the same change on the other and a new kFormatVersion. load() reads the
 * whole file into memory, has problemWith() judge it, and only then cuts the header off. With an
 * empty folder both do nothing.
 */
#include "app/ProgramBinaryCache.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/files/DataFolder.h"
#include "platform/files/FileStore.h"

namespace app {

namespace {

constexpr char kMagic[4] = {'S', 'N', 'P', 'B'};
constexpr std::uint32_t kFormatVersion = 1;
// Magic, version, key, binary format, length, checksum.
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 4 + 4 + 8;
// Far above any linked program; a larger length is a damaged header.
constexpr std::uint32_t kMaxBinary = 64u << 20;

// 64-bit FNV-1a. The second parameter lets keyOf() carry the hash on from one part to the next
// instead of starting again.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Appends the value's bytes as they lie in memory, so fields have the machine's byte order and no
// padding between them.
template <class T>
void put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Goes through memcpy because a field's place in the string need not be aligned for T. Nothing
// here checks the range, so the caller must know that the bytes exist.
template <class T>
T take(const std::string& in, std::size_t at) {
    T value;
    std::memcpy(&value, in.data() + at, sizeof value);
    return value;
}

// What is wrong with the file's bytes, or nothing when they hold the program for `key`.
std::optional<std::string> problemWith(const std::string& file, std::uint64_t key) {
    // The size comes first because each take() below relies on the full header being there.
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return "not a program binary file";
    if (take<std::uint32_t>(file, 4) != kFormatVersion) return "written by another version of the game";
    if (take<std::uint64_t>(file, 8) != key) return "holds another program";
    const std::uint32_t length = take<std::uint32_t>(file, 20);
    // The size must match exactly: a stored length of 100 needs a file of 132 bytes, so both a
    // missing tail and extra bytes are refused.
    if (length == 0 || length > kMaxBinary || file.size() != kHeaderSize + length) return "is cut short or too long";
    if (take<std::uint64_t>(file, 24) != fnv1a(std::string_view(file).substr(kHeaderSize))) return "fails its checksum";
    return std::nullopt;
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

ProgramBinaryCache& ProgramBinaryCache::game() {
    // Built on the first call, so the folder found then stays in use for the rest of the run.
    static ProgramBinaryCache cache([] {
        auto data = files::DataFolder::ensure();
        return data ? *data / "shaders" : std::filesystem::path();
    }());
    return cache;
}

std::uint64_t ProgramBinaryCache::keyOf(std::initializer_list<std::string_view> parts) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::string_view part : parts) {
        h = fnv1a(part, h);
        h = fnv1a(std::string_view("\0", 1), h);  // "ab"+"c" differs from "a"+"bc"
    }
    return h;
}

std::filesystem::path ProgramBinaryCache::fileOf(std::string_view program, std::uint64_t key) const {
    std::string name;
    // Other characters become '_', so a program name cannot add a path separator. The cast matters
    // because isalnum is undefined for negative char values.
    for (char c : program) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return folder_ / (name + "-" + hex + ".bin");
}

std::optional<ProgramBinaryCache::Binary> ProgramBinaryCache::load(std::string_view program, std::uint64_t key) const {
    if (!enabled()) return std::nullopt;
    const std::filesystem::path path = fileOf(program, key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // not stored yet
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const auto problem = problemWith(file, key)) {
        spdlog::warn("shaders: {} {}; compiling '{}' again", path.string(), *problem, program);
        // The error_code overload does not throw, so a file that cannot be removed still ends as a
        // plain miss.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    return Binary{take<std::uint32_t>(file, 16), file.substr(kHeaderSize)};
}

bool ProgramBinaryCache::store(std::string_view program, std::uint64_t key, const Binary& binary) const {
    // The same bounds as in problemWith(), so nothing is written that load() would refuse for its
    // length.
    if (!enabled() || binary.bytes.empty() || binary.bytes.size() > kMaxBinary) return false;
    std::string file(kMagic, sizeof kMagic);
    put(file, kFormatVersion);
    put(file, key);
    put(file, binary.format);
    put(file, static_cast<std::uint32_t>(binary.bytes.size()));
    put(file, fnv1a(binary.bytes));
    file += binary.bytes;
    return files::FileStore(folder_).writeAtomic(fileOf(program, key).filename().string(), file);
}

}  // namespace app

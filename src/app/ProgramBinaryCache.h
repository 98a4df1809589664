#pragma once
// Linked GL programs kept across runs, so a start after the first links them from the driver's
// own binary instead of compiling the sources again. One file per program in a folder (normally
// "shaders" in the data folder), named after the program and a key of everything that shapes the
// binary: both sources and the GL's renderer and version strings, so a new driver or an edited
// shader never loads a stale one.
//
//   const std::uint64_t key = ProgramBinaryCache::keyOf({vertex, fragment, renderer, version});
//   if (auto binary = cache.load("mesh", key)) glProgramBinary(program, binary->format, ...);
//   ...
//   cache.store("mesh", key, {format, bytes});
//
// A file is checked whole before it is used (its header, key, length and a checksum of the
// binary); one that fails is removed and logged, and the program is compiled and stored anew.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class ProgramBinaryCache {
public:
    struct Binary {
        std::uint32_t format = 0;  // the GL's binary format enum
        std::string bytes;
    };

    // An empty folder keeps nothing.
    explicit ProgramBinaryCache(std::filesystem::path folder);

    // The game's cache: "shaders" in the data folder, or none when there is no data folder.
    static ProgramBinaryCache& game();

    static std::uint64_t keyOf(std::initializer_list<std::string_view> parts);

    std::optional<Binary> load(std::string_view program, std::uint64_t key) const;
    bool store(std::string_view program, std::uint64_t key, const Binary& binary) const;

    bool enabled() const { return !folder_.empty(); }
    std::filesystem::path fileOf(std::string_view program, std::uint64_t key) const;

private:
    std::filesystem::path folder_;
};

}  // namespace app

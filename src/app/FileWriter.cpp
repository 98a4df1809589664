#include "app/FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace app {

std::optional<std::string> FileWriter::write(const std::string& path, std::string_view bytes) {
    auto failure = [&path] {
        const int error = errno;
        return "cannot write " + path + (error ? std::string(": ") + std::strerror(error) : std::string());
    };
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return failure();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The bytes may sit in the stream's buffer until here: a full disk shows at the flush.
    out.close();
    if (!out) return failure();
    return std::nullopt;
}

}  // namespace app

/*
 * Reads the current GL read buffer into a top-down RGBA image, which can then be saved as a PNG or
 * sampled pixel by pixel. Capture needs a current GL context and a finished frame still in that
 * buffer. Saving goes in two stages: SDL_image encodes into a string through a custom stream, then
 * that string goes to the file writer, and a failure in either is logged and returned as false.
 */
#include "app/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <string>

#include "app/FileWriter.h"

namespace app {

Screenshot Screenshot::capture(glm::ivec2 size) {
    Screenshot shot;
    shot.width = size.x;
    shot.height = size.y;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size.y));
    // Four-byte pixels make each row a multiple of 4, so this alignment adds no padding and the
    // buffer size above is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    shot.rgba.resize(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from source row 2.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&shot.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(size.y - 1 - y) * row], row);
    // The frame is opaque; some drivers leave blended alpha in the back buffer.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

namespace {

// An SDL stream that appends to a byte buffer, so the PNG is encoded in memory and the file write
// (where a full disk shows) is checked on its own.
struct PngBuffer {
    std::string bytes;

    static PngBuffer& of(SDL_RWops* rw) { return *static_cast<PngBuffer*>(rw->hidden.unknown.data1); }
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        of(rw).bytes.append(static_cast<const char*>(data), size * count);
        // The stream contract counts objects, not bytes; a smaller number would signal a failed
        // write.
        return count;
    }
    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes.size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        // Only "where am I" is needed: the encoder writes straight through.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size(rw);
        return SDL_SetError("screenshot buffer: cannot seek");
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

}  // namespace

bool Screenshot::savePng(const std::string& path) const {
    // The surface borrows the pixels of rgba without copying, hence the cast. ABGR8888 names a
    // packed integer, which on a little-endian machine lies in memory as R, G, B, A.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        spdlog::error("screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    PngBuffer png;
    SDL_RWops* stream = SDL_AllocRW();
    bool encoded = false;
    if (stream) {
        stream->hidden.unknown.data1 = &png;
        stream->write = &PngBuffer::write;
        stream->size = &PngBuffer::size;
        stream->seek = &PngBuffer::seek;
        stream->read = &PngBuffer::read;
        stream->close = &PngBuffer::close;
        // The final 1 hands the stream over to the encoder, which closes it, so it must not be
        // freed again here.
        encoded = IMG_SavePNG_RW(surface, stream, 1) == 0;
    }
    SDL_FreeSurface(surface);
    if (!encoded) {
        spdlog::error("screenshot {}: {}", path, stream ? IMG_GetError() : SDL_GetError());
        return false;
    }
    if (auto error = FileWriter::write(path, png.bytes)) {
        spdlog::error("screenshot: {}", *error);
        return false;
    }
    return true;
}

std::array<std::uint8_t, 4> Screenshot::pixel(int x, int y) const {
    // Outside the image the result is transparent black, distinguishable from captured pixels,
    // whose alpha is 255.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // With a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace app

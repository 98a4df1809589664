/*
 * Turns strings into textures and keeps them by content and format. get() hashes the request to a
 * bucket, compares the entries there and renders only on a miss, with fonts opened once per size
 * and weight. Each use stamps the entry with the frame counter that endFrame() advances, and
 * endFrame() sweeps out entries left unstamped too long. measure() shares the fonts but keeps no
 * result.
 */
#include "app/TextCache.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace app {

namespace {

constexpr long kKeepFrames = 120;  // a text not shown for two seconds is dropped

// Different requests may share a key, so get() compares the fields as well. Multiplying after each
// value makes their order count.
std::uint64_t keyOf(std::string_view text, int pixelSize, int style, int wrapWidth, int align) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    for (int v : {pixelSize, style, wrapWidth, align}) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    return h;
}

// The vertical part is dropped, so UpperCenter and LowerCenter share one texture.
int horizontalOf(ui::TextAnchor a) {
    switch (a) {
        case ui::TextAnchor::UpperCenter:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::LowerCenter:
            return TTF_WRAPPED_ALIGN_CENTER;
        case ui::TextAnchor::UpperRight:
        case ui::TextAnchor::MiddleRight:
        case ui::TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

TextCache::TextCache() {
    const char* env = std::getenv("SNIPER_FONT_DIR");
    // An empty variable counts as unset.
    const std::filesystem::path dir = env && *env ? env : "/usr/share/fonts/truetype/dejavu";
    regularPath_ = (dir / "DejaVuSans.ttf").string();
    boldPath_ = (dir / "DejaVuSans-Bold.ttf").string();
    fontsFound_ = std::filesystem::exists(regularPath_);
    if (!fontsFound_) spdlog::error("no UI font at {} (install fonts-dejavu-core): texts are not drawn", regularPath_);
    if (!std::filesystem::exists(boldPath_)) boldPath_ = regularPath_;
    if (fontsFound_) ui::TextMetrics::use(this);
}

TextCache::~TextCache() {
    // Another measurer may have been registered since; that one must stay.
    if (ui::TextMetrics::measurer() == this) ui::TextMetrics::use(nullptr);
    for (auto& [key, list] : entries_)
        for (Entry& e : list) glDeleteTextures(1, &e.texture.id);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = fontsFound_ ? TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize) : nullptr;
    if (!f && fontsFound_) spdlog::error("font at size {}: {}", pixelSize, TTF_GetError());
    // A failed open is kept as null too, so its error is logged once per size and weight, not on
    // each request.
    fonts_.emplace(key, f);
    return f;
}

// The result points into a bucket: use it before the next get(), which may move the bucket's
// entries, and before endFrame(), which may drop them.
const TextCache::Texture* TextCache::get(std::string_view text, int pixelSize, ui::FontStyle style, int wrapWidth,
                                         ui::TextAnchor alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Italic is not drawn: BoldAndItalic shares the entry of Bold, and Italic that of the regular
    // face.
    const bool bold = style == ui::FontStyle::Bold || style == ui::FontStyle::BoldAndItalic;
    const int align = horizontalOf(alignment);
    const std::uint64_t key = keyOf(text, pixelSize, bold, wrapWidth, align);
    std::vector<Entry>& bucket = entries_[key];
    for (Entry& e : bucket) {
        if (e.text == text && e.pixelSize == pixelSize && e.style == bold && e.wrapWidth == wrapWidth &&
            e.align == align) {
            e.lastUsed = frame_;
            // A failed render stays as an entry with id 0, so a text in use is not tried again
            // every frame.
            return e.texture.id ? &e.texture : nullptr;
        }
    }
    bucket.push_back({std::string(text), pixelSize, bold, wrapWidth, align,
                      render(text, pixelSize, bold, wrapWidth, align), frame_});
    ++count_;
    return bucket.back().texture.id ? &bucket.back().texture : nullptr;
}

core::Vec2 TextCache::measure(std::string_view text, int pixelSize, ui::FontStyle style, int wrapWidth) {
    TTF_Font* f =
        text.empty() ? nullptr : font(pixelSize, style == ui::FontStyle::Bold || style == ui::FontStyle::BoldAndItalic);
    if (!f) return ui::TextMetrics::estimate(text, pixelSize, wrapWidth);
    // The size of what render() would draw: the same call, without the texture.
    const std::string copy(text);
    // A negative width becomes 0 first, as the unsigned cast would turn it into a huge one.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) return ui::TextMetrics::estimate(text, pixelSize, wrapWidth);
    const core::Vec2 size(static_cast<float>(surface->w), static_cast<float>(surface->h));
    SDL_FreeSurface(surface);
    return size;
}

TextCache::Texture TextCache::render(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return {};
    // The font is shared between texts and keeps its last alignment, so it is set before each
    // render.
    TTF_SetFontWrappedAlign(f, align);
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, copy.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface) return {};
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order GL_RGBA
    // with GL_UNSIGNED_BYTE reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return {};
    Texture t;
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows may be padded: a pitch of 32 bytes means 8 pixels a row even if the text is 6 wide. The
    // value is GL state, so it goes back to 0 after the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return t;
}

void TextCache::endFrame() {
    ++frame_;
    // Sweeping on every 30th frame means a text goes 121 to 150 frames after its last use: one
    // last used in frame 10 survives the sweep at 120 (110 frames) and goes at 150 (140 frames).
    if (frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        std::erase_if(it->second, [this](Entry& e) {
            if (frame_ - e.lastUsed <= kKeepFrames) return false;
            glDeleteTextures(1, &e.texture.id);
            --count_;
            return true;
        });
        // Emptied buckets go too, or the map would keep a key for every text ever shown.
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace app

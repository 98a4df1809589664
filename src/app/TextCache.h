#pragma once
// UI text as GL textures, rendered by SDL2_ttf with the DejaVu fonts and kept while they are shown:
// a text is rendered again only when it, its size or its box changes, so a steady HUD costs no
// allocation. Textures are white with the glyphs in alpha; the UI shader tints them.
//
//   TextCache texts;                                        // after TTF_Init
//   const TextCache::Texture* t = texts.get("FIRE", 30, ui::FontStyle::Bold, 240, ui::TextAnchor::MiddleCenter);
//   if (t) drawQuad(t->id, t->width, t->height);
//   texts.endFrame();                                       // drops what was not shown for a while
//
// While it exists it is the UI's text measurer (ui::TextMetrics), so layouts that size elements to
// their texts measure with the fonts that draw them.
//
// Fonts come from $SNIPER_FONT_DIR, else the Debian fonts-dejavu-core folder.
#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"

namespace app {

class TextCache : public ui::TextMeasurer {
public:
    struct Texture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
    };

    TextCache();
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for empty text or when no font could be loaded. `wrapWidth` in pixels (0: no wrap).
    const Texture* get(std::string_view text, int pixelSize, ui::FontStyle style, int wrapWidth,
                       ui::TextAnchor alignment);
    void endFrame();
    core::Vec2 measure(std::string_view text, int pixelSize, ui::FontStyle style, int wrapWidth) override;
    std::size_t size() const { return count_; }
    bool hasFont() const { return fontsFound_; }

private:
    struct Entry {
        std::string text;
        int pixelSize;
        int style;
        int wrapWidth;
        int align;
        Texture texture;
        long lastUsed;
    };
    TTF_Font* font(int pixelSize, bool bold);
    Texture render(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align);

    std::unordered_map<std::uint64_t, std::vector<Entry>> entries_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string regularPath_, boldPath_;
    bool fontsFound_ = false;
    long frame_ = 0;
    std::size_t count_ = 0;
};

}  // namespace app

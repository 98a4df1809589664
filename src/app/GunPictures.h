#pragma once
// The shop's gun pictures and the briefing's gun sprites, rendered from the first-person models
// (ViewModel) seen from the side, muzzle to the right, on transparent pixels: the M1911, the M4 and
// the sniper rifle each look like themselves, and the skins' pictures wear the skins' colours.
// They are rendered once, when the UI renderer starts, into offscreen pixels it uploads as sprites.
//
//   if (auto picture = GunPictures::subjectOf("gun_icon_2")) ...      // a sprite name it draws
//   GunPictures pictures(gles);
//   Icons::Picture p = pictures.render(*GunPictures::subjectOf("gun_skin_1"));
//
// Names: "gun_icon_1" .. "gun_icon_3" (the shop's M1911, M4, sniper), "gun_skin_0" .. "gun_skin_2"
// (the sniper in each skin), and the briefing's "gun_m1911", "gun_m4", "gun_mp4", "gun_ak47",
// "gun_mp5", "gun_sniper", "gun_knife".
#include <optional>
#include <string_view>
#include <vector>

#include "app/Icons.h"
#include "app/PictureStudio.h"
#include "platform/render/HeldWeapon.h"

namespace app {

class GunPictures {
public:
    static constexpr int kWidth = 512, kHeight = 256;

    struct Subject {
        render::HeldModel model;
        int skin;  // menu::kGunSkins slot, -1 for the gun's own colours
    };
    static std::optional<Subject> subjectOf(std::string_view sprite);
    // Every sprite name subjectOf() knows.
    static const std::vector<std::string_view>& names();

    explicit GunPictures(bool gles);
    ~GunPictures();
    GunPictures(const GunPictures&) = delete;
    GunPictures& operator=(const GunPictures&) = delete;

    // Leaves the window's framebuffer bound again; the caller sets its viewport.
    Icons::Picture render(const Subject& subject);

private:
    PictureStudio studio_;
};

}  // namespace app

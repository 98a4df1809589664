#include "menu/NoCahPanel.h"

#include "menu/MenuUi.h"

namespace menu {

void NoCahPanel::onEnable() {
    // Bound once: binding on every opening would stack one more listener per opening.
    if (bound_) return;
    bound_ = true;
    if (backBtn) backBtn->onClick.addListener(*this, [this] { BackButtonPress(); });
    if (watchVideoBtn) watchVideoBtn->onClick.addListener(*this, [this] { WatchVideoPress(); });
}

void NoCahPanel::BackButtonPress() {
    gameObject().setActive(false);
}
void NoCahPanel::DisableEffect() {
    show(noCashEffect, false);
}

}  // namespace menu

#include "menu/ChangeGunTexture.h"

#include "mission/SavedKeys.h"

namespace menu {

void ChangeGunTexture::start() {
    const Materials* chosen = nullptr;
    switch (mission::SavedKeys::CurrentGun.get()) {
        case 0:
            chosen = &gun0;
            break;
        case 1:
            chosen = &gun1;
            break;
        case 2:
            chosen = &gun2;
            break;
        default:
            return;
    }
    // Our meshes have one surface, so the list's first material dresses it.
    if (meshRenderer && !chosen->empty() && chosen->front()) meshRenderer->sharedMaterial = chosen->front();
}

}  // namespace menu

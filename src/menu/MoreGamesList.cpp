/*
 * Copies one game's sprite and name into whichever widgets are bound; a tap with an empty link
 * does nothing.
 */
#include "menu/MoreGamesList.h"

#include "platform/os/UrlOpener.h"

namespace menu {

void MoreGamesList::set(Data item) {
    data = std::move(item);
    if (icon) icon->sprite = data.sprite;
    if (nameText) nameText->text = data.name;
}

void MoreGamesList::OnButtonClick() {
    if (!data.path.empty()) os::UrlOpener::open(data.path);
}

}  // namespace menu

/*
 * The last call, from whichever instance, sets the one shared flag.
 */
#include "mission/UICompatibility.h"

namespace mission {

void UICompatibility::SetCompatibility(bool value) {
    gesturesOverUI_ = value;
}

}  // namespace mission

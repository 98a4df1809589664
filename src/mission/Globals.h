#pragma once
// Mission state shared across scenes. The main menu writes the chosen mission; the mission scene
// reads it when it opens.
namespace mission {

struct Globals {
    static inline int currentLevelNumber = 1;    // 1-based mission number
    static inline bool isFlashSelected = false;  // the thrown item is a flash-bang
    static inline int levelsFailedOnTrot = 0;
    static inline bool canShoot = false;  // cleared by the kit's stop-fire under auto-shoot
};

}  // namespace mission

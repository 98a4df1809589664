#pragma once
// Every key the game keeps in the preference store, with its kind and its usual default.
// Readers with another default pass it to get(); keys built from a number are functions.
#include <string>

#include "mission/PrefKey.h"

namespace mission {

struct SavedKeys {
    // Mission progress and consumables.
    static inline const PrefKey<int> LevelsCleared{"LevelsCleared", 0};
    static inline const PrefKey<int> LevelComplete{"LevelComplete", 0};
    static inline const PrefKey<int> isLevel5FailedOnce{"isLevel5FailedOnce", 0};
    static inline const PrefKey<int> Grenades{"Grenades", 3};  // 0 in the weapon pop-up
    static inline const PrefKey<int> Flashbang{"Flashbang", 0};
    static inline const PrefKey<int> AirStrike{"AirStrike", 1};
    static inline const PrefKey<std::string> Tutorial{"Tutorial", ""};
    static inline const PrefKey<std::string> NetShoot{"NetShoot", ""};
    static inline const PrefKey<std::string> HangShoot{"HangShoot", ""};
    static inline const PrefKey<int> FirstTime_Hack{"FirstTime_Hack", 0};

    // Economy and weapons.
    static inline const PrefKey<int> Dollars{"Dollars", 0};
    static inline const PrefKey<int> Cash{"Cash", 0};
    static inline const PrefKey<int> StartCashAwarded{"StartCashAwarded", 0};
    static inline const PrefKey<std::string> PlayerName{"PlayerName", ""};
    static inline const PrefKey<int> CurrentScore{"CurrentScore", 0};
    static inline const PrefKey<int> SelectedGunIndex{"SelectedGunIndex", -1};
    static inline const PrefKey<int> CurrentGun{"CurrentGun", 0};
    static inline const PrefKey<int> FirstTime{"FirstTime", 0};
    static inline const PrefKey<int> UserFirstTime{"UserFirstTime", 0};
    static PrefKey<int> GunBought(int index) { return {"Gun" + std::to_string(index) + "Bought", 0}; }
    static PrefKey<int> Gun(int index) { return {"Gun" + std::to_string(index), 0}; }
    static PrefKey<int> GunVideoCounter(int index) { return {"Gun" + std::to_string(index) + "VideoCounter", 0}; }

    // Settings.
    static inline const PrefKey<int> Sound{"Sound", 1};
    static inline const PrefKey<float> Sensitivity{"Sensitivity", 0.5f};
    // The look through a zoom, beside "Sensitivity": 0..1, 0.5 turns the zoomed picture as fast
    // as the plain look turns the open view.
    static inline const PrefKey<float> ScopeSensitivity{"ScopeSensitivity", 0.5f};
    static inline const PrefKey<float> MySliderValue{"MySliderValue", 0.5f};
    // Picture quality: sun shadows (1 on, 0 off) and the 3D world's share of the screen's resolution.
    static inline const PrefKey<int> Shadows{"Shadows", 1};
    static inline const PrefKey<float> ResolutionScale{"ResolutionScale", 1.f};
    static inline const PrefKey<int> male{"male", 0};
    static inline const PrefKey<std::string> Sounds{"Sounds", ""};
    static inline const PrefKey<std::string> Animation{"Animation", "NotPlayed"};

    // Counters and experience.
    static inline const PrefKey<int> Daily_Chiefs_kills{"Daily_Chiefs_kills", 0};
    static inline const PrefKey<int> Daily_Soldiers_kills{"Daily_Soldiers_kills", 0};
    static inline const PrefKey<int> Daily_Rangers_kills{"Daily_Rangers_kills", 0};
    static inline const PrefKey<int> Daily_Enemy_kills{"Daily_Enemy_kills", 0};
    static inline const PrefKey<int> Game_Chiefs_kills{"Game_Chiefs_kills", 0};
    static inline const PrefKey<int> Game_Soldiers_kills{"Game_Soldiers_kills", 0};
    static inline const PrefKey<int> Game_Rangers_kills{"Game_Rangers_kills", 0};
    static inline const PrefKey<int> Game_Enemy_kills{"Game_Enemy_kills", 0};
    static inline const PrefKey<int> Game_Contracts{"Game_Contracts", 0};
    static inline const PrefKey<std::string> Game_Daily_Mission{"Game_Daily_Mission", "NotDone"};
    static inline const PrefKey<std::string> DailyTaskAll{"DailyTaskAll", "NotDone"};
    static inline const PrefKey<int> total_cash{"total_cash", 0};
    static inline const PrefKey<int> total_gold{"total_gold", 0};
    static inline const PrefKey<int> curr_lvl{"curr_lvl", 0};

    // Consent, ads and pop-ups.
    static inline const PrefKey<std::string> ConsentReceived{"ConsentReceived", "false"};
    static inline const PrefKey<std::string> UserConsent{"UserConsent", ""};
    static inline const PrefKey<std::string> IPPermission{"IPPermission", ""};
    static inline const PrefKey<std::string> PermissionGranted{"PermissionGranted", ""};
    static inline const PrefKey<std::string> RateUsClicked{"RateUsClicked", ""};
    // The more-games catalogue's featured game.
    static inline const PrefKey<std::string> PlayStoreLink{"PlayStoreLink", ""};
    static inline const PrefKey<std::string> IconLink{"IconLink", ""};
    static inline const PrefKey<float> PolicyAgreed{"PolicyAgreed", 0.f};

    // Data files fetched at start-up: name + "_version".
    static PrefKey<int> DataFileVersion(const std::string& fileName) { return {fileName + "_version", 1}; }
};

}  // namespace mission

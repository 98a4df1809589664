#pragma once
// One key of the preference store with its value kind and its usual default. Every reader and
// writer goes through a PrefKey from SavedKeys.h, so a key is spelled, typed and defaulted in one
// place.
//
//   int cash = SavedKeys::Dollars.get();               // default 0
//   SavedKeys::Dollars.set(cash + reward);
//   int owned = SavedKeys::Grenades.get(0);            // a reader with its own default
//   if (!SavedKeys::CurrentGun.exists()) { ... }        // first-run marker
#include <string>
#include <type_traits>

#include "platform/prefs/PreferenceStore.h"

namespace mission {

template <class T>
struct PrefKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "the preference store keeps ints, floats and texts");
    std::string name;
    T defaultValue{};

    T get() const { return get(defaultValue); }
    T get(const T& otherDefault) const {
        auto& store = prefs::PreferenceStore::instance();
        if constexpr (std::is_same_v<T, int>) {
            return store.getInt(name, otherDefault);
        } else if constexpr (std::is_same_v<T, float>) {
            return store.getFloat(name, otherDefault);
        } else {
            return store.getString(name, otherDefault);
        }
    }
    bool set(const T& value) const {
        auto& store = prefs::PreferenceStore::instance();
        if constexpr (std::is_same_v<T, int>) {
            return store.setInt(name, value);
        } else if constexpr (std::is_same_v<T, float>) {
            return store.setFloat(name, value);
        } else {
            return store.setString(name, value);
        }
    }
    bool exists() const { return prefs::PreferenceStore::instance().hasKey(name); }
};

}  // namespace mission

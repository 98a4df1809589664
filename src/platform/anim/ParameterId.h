#pragma once
// An animator parameter's name with its hash worked out once, so a per-frame write or read finds
// the parameter by a number instead of comparing names. A name written in the code turns into one
// as it is passed; keep the ones used every frame as constants:
//
//   static constexpr anim::ParameterId kIsShoot{"IsShoot"};   // hashed at compile time
//   animator->setBool(kIsShoot, true);
//   animator->setTrigger("ReloadTrg");                        // also fine, hashed on the call
//
// It keeps a view of the name (for the log when the controller lacks it): made from a literal or
// from a string that outlives it.
#include <cstdint>
#include <string>
#include <string_view>

namespace anim {

class ParameterId {
public:
    constexpr ParameterId(const char* name) : ParameterId(std::string_view(name)) {}
    constexpr ParameterId(std::string_view name) : name_(name), hash_(hashOf(name)) {}
    ParameterId(const std::string& name) : ParameterId(std::string_view(name)) {}

    constexpr std::string_view name() const { return name_; }
    constexpr std::uint32_t hash() const { return hash_; }

    // FNV-1a: stable across runs and builds.
    static constexpr std::uint32_t hashOf(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return h;
    }

private:
    std::string_view name_;
    std::uint32_t hash_;
};

}  // namespace anim

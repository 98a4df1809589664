#pragma once
// FNV-1a over the bytes of the values that shape a navmesh: stable across runs and builds, so a
// mesh baked ahead is named after the geometry it was baked from.
#include <cstddef>
#include <cstdint>

#include "platform/nav/BakeSettings.h"

namespace scenes {

class MeshKey {
public:
    template <class T>
    void add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    void add(const nav::BakeSettings& settings) {
        add(settings.agentRadius);
        add(settings.agentHeight);
        add(settings.agentMaxClimb);
        add(settings.agentMaxSlope);
        add(settings.cellSize);
        add(settings.cellHeight);
        add(settings.minRegionArea);
        add(settings.maxAgents);
        add(settings.layers);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace scenes

#pragma once
// Screen markers for tracked targets (enemies, objectives): on the target while it is in view,
// otherwise on the screen edge with an arrow toward it. Game code adds and removes targets; the
// HUD asks for the markers of the frame and draws them.
//
//   // A soldier, when enabled:
//   if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->addIndicator(transform(), 0);
//   // at death:
//   if (auto* indicator = extras::OffScreenIndicator::instance()) indicator->removeIndicator(transform());
//   // The HUD, each frame:
//   indicator->markers(*render::Camera::main(), {1280.f, 720.f}, markers);   // reuses the vector
//   for (const auto& m : markers) drawArrow(m.kind, m.position, m.onScreen ? 0.f : m.arrowAngle);
//
// The class-wide instance is the first indicator created or enabled while there is none; a
// destroyed one leaves it empty. A disabled indicator (the bullet camera hides markers) keeps its
// targets and still takes adds and removes, but shows no markers. Targets that are destroyed drop
// out by themselves; inactive ones are kept but not shown.
//
// Screen space is pixels with the origin at the bottom-left, y up. The camera looks along its
// transform's forward; its field of view is vertical, and the screen size gives the aspect.
#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace render {
class Camera;
}

namespace extras {

class OffScreenIndicator : public core::Behaviour {
public:
    struct Marker {
        core::Ref<core::Transform> target;
        int kind = 0;
        core::Vec2 position{0.f};  // pixels, origin bottom-left
        bool onScreen = false;     // false: clamped to the screen edge
        float arrowAngle = 0.f;    // edge markers: degrees counter-clockwise from pointing right
        float distance = 0.f;      // metres from the camera to the target
    };

    // How far inside the screen edge clamped markers sit, in pixels.
    float edgeMargin = 40.f;
    // Added to every target's position (world space): a marker over the head rather than at the feet.
    core::Vec3 targetOffset{0.f};

    static OffScreenIndicator* instance() { return instance_.get(); }

    // Adding a tracked target again only changes its kind.
    void addIndicator(core::Transform& target, int indicatorKind);
    void removeIndicator(core::Transform& target);
    bool hasIndicator(const core::Transform& target) const;
    // Live tracked targets.
    std::size_t trackedCount() const;

    // This frame's markers into `out` (cleared first; no allocation once it has grown): one per live,
    // active target, in the order they were added. Returns how many.
    std::size_t markers(const render::Camera& camera, core::Vec2 screenSize, std::vector<Marker>& out);
    std::vector<Marker> markers(const render::Camera& camera, core::Vec2 screenSize);

    void awake() override { claimInstance(); }
    void onEnable() override { claimInstance(); }
    bool usesFrameCallbacks() const override { return false; }

private:
    struct Entry {
        core::Ref<core::Transform> target;
        int kind;
    };

    void claimInstance() {
        if (!instance_) instance_ = this;
    }
    void dropDead();
    Marker place(const render::Camera& camera, core::Vec2 screenSize, const Entry& entry) const;

    std::vector<Entry> entries_;
    static inline core::Ref<OffScreenIndicator> instance_;
};

}  // namespace extras

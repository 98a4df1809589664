#pragma once
// The marks bullets leave on walls, ground and props: a fixed ring of the newest kCapacity, the
// oldest overwritten, so a long fire fight allocates nothing. Each mark is kept in the hit
// object's own space and follows it (a door that swings, a crate that is pushed) and is dropped
// with it. The level carries one; the first-person kit adds to the current one and the renderer
// draws it.
//
//   level->addComponent<render::BulletMarks>();                    // becomes current()
//   if (auto* marks = render::BulletMarks::current()) marks->add(wall, point, normal);
//   for (const auto& m : marks->marks()) if (auto p = marks->placement(m)) draw(*p);
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace render {

class BulletMarks : public core::Behaviour {
public:
    static constexpr std::size_t kCapacity = 96;
    static constexpr float kSize = 0.09f;  // metres across

    struct Mark {
        core::Ref<core::GameObject> on;
        core::Vec3 localPoint{0.f};
        core::Vec3 localNormal{0.f, 1.f, 0.f};
        std::uint32_t serial = 0;  // turns each mark its own way
    };
    // Where a mark is this frame, in the world.
    struct Placement {
        core::Vec3 point, normal;
    };

    // The marks of the level being played: the newest live one made.
    static BulletMarks* current();

    // A mark at a world point on `on`'s surface, `normal` facing away from it.
    void add(core::GameObject& on, const core::Vec3& point, const core::Vec3& normal);
    void clear();
    // Oldest first once the ring is full; entries past count() are empty.
    const std::array<Mark, kCapacity>& marks() const { return marks_; }
    std::size_t count() const { return count_; }
    // Null once the marked object is gone or hidden.
    static std::optional<Placement> placement(const Mark& mark);

    void awake() override;
    void onDestroy() override;
    bool usesFrameCallbacks() const override { return false; }

private:
    std::array<Mark, kCapacity> marks_{};
    std::size_t next_ = 0, count_ = 0;
    std::uint32_t serial_ = 0;
};

}  // namespace render

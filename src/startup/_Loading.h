#pragma once
// A loading screen for the scene its scene data names (GameSceneLoad): starts the load at once,
// without holding its activation, and shows the progress on a bar.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"

namespace startup {

class _Loading : public core::Behaviour {
public:
    core::Ref<ui::Image> bar;
    std::string GameSceneLoad;
    std::shared_ptr<core::AsyncSceneLoad> a;

    static const core::References<_Loading>& references();

    void start() override;
    void update() override;

    void levelName(std::string_view levelName);
    void levelName(int levelNo);
};

}  // namespace startup

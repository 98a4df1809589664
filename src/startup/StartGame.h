#pragma once
// Loads the scene "Main" in the background and fills a bar with its progress until it is done.
#include <memory>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Behaviour.h"
#include "platform/core/References.h"
#include "platform/ui/Image.h"

namespace startup {

class StartGame : public core::Behaviour {
public:
    static constexpr const char* kScene = "Main";

    core::Ref<ui::Image> Bar;
    std::shared_ptr<core::AsyncSceneLoad> op;

    static const core::References<StartGame>& references();

    void start() override;
    void update() override;
};

}  // namespace startup

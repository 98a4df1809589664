#pragma once
// Work the first screen does not need, done behind it: one step after each frame drawn, so the
// start-up screen shows at once and the splash keeps its pace while the 3D renderer's programs,
// the surface textures and the gun pictures are made. A frame that needs what is still pending
// finishes the rest first.
//
//   SetUpSteps steps;
//   steps.add("style textures", [] { ... });
//   ... window.swap(); steps.runNext();           // each frame
//   if (camera && !steps.done()) steps.runAll();  // the 3D frame needs it now
#include <functional>
#include <string>
#include <vector>

namespace app {

class SetUpSteps {
public:
    void add(std::string name, std::function<void()> work);
    // Runs the next step, if any; false when none was left. A step that throws is logged and
    // counts as run.
    bool runNext();
    void runAll();
    bool done() const { return next_ == steps_.size(); }
    std::size_t left() const { return steps_.size() - next_; }

private:
    struct Step {
        std::string name;
        std::function<void()> work;
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace app

#pragma once
// The first-play tutorial: shows its steps one at a time, from "step_1" until the step "End" has
// been opened once; from then on ("Tutorial" stored as "Done") it never shows again.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/References.h"

namespace mission {

class TutorialGame : public core::Behaviour {
public:
    std::vector<core::Ref<core::GameObject>> Objects;
    std::vector<core::Ref<core::GameObject>> Steps;

    // The cards in the order they open.
    static const core::References<TutorialGame>& references() {
        static const core::References<TutorialGame> table{
            {"step_1", &TutorialGame::Steps}, {"step_2", &TutorialGame::Steps}, {"step_3", &TutorialGame::Steps},
            {"step_4", &TutorialGame::Steps}, {"End", &TutorialGame::Steps},
        };
        return table;
    }

    void start() override;
    void OpenStep(const std::string& name);
    void setTutorial(const std::string& step, const std::string& obj);
};

}  // namespace mission

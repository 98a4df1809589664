#pragma once
// Keeps at most one of its toggles on (see Toggle). With allowSwitchOff unset, one stays on: the
// group turns its first toggle on when it starts with none on, and a tap on the toggle that is on
// leaves it on.
//
//   auto* group = genderPanel->addComponent<ui::ToggleGroup>();
//   maleToggle->setGroup(group);
//   femaleToggle->setGroup(group);
//   if (ui::Toggle* on = group->activeToggle()) ...
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ui {

class Toggle;

class ToggleGroup : public core::Behaviour {
public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    Toggle* activeToggle() const;  // the first toggle that is on
    void setAllTogglesOff();       // allowed whatever allowSwitchOff says, as engines do
    const std::vector<core::Ref<Toggle>>& toggles() const { return toggles_; }

    bool usesFrameCallbacks() const override { return false; }  // start() still runs

protected:
    void start() override;

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    void turnedOn(Toggle& toggle, bool notify);
    bool keepsOn(const Toggle& toggle) const;

    std::vector<core::Ref<Toggle>> toggles_;
};

}  // namespace ui

#pragma once
// An on/off switch that a tap flips. Its `graphic` (the check mark) is enabled while it is on. In
// a ToggleGroup at most one toggle is on; when the group does not allow switching off, the one
// that is on stays on until another is turned on.
//
//   male->setGroup(genderGroup);  female->setGroup(genderGroup);
//   male->setIsOn(prefs.getInt("male", 1) == 1);
//   male->onValueChanged.addListener([this](bool on) { SetGenderMale(); });
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"

namespace ui {

class Toggle : public Selectable {
public:
    core::Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void onPointerClick(const PointerEvent& event) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void updateGraphic();

    bool isOn_ = false;
    core::Ref<ToggleGroup> group_;
};

}  // namespace ui

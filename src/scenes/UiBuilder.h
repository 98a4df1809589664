#pragma once
// Builds a UiLayout into a scene: a Canvas root and one object per element with its widget, and
// an index of the elements by name. Components are wired from their declared references
// (core::References); what the layout lacks is collected, never dereferenced, and comes back as
// content errors naming the layout file, the element and the component that needed it.
//
//   UiBuilder built = UiBuilder::build(scene, layout, "MissionCanvas", file);
//   auto* tasks = built.attach<mission::LevelTaskUIHandler>("TaskPanel");    // null if missing
//   if (auto* fire = built.require<ui::Button>("FireButton", *input)) fire->onPress.addListener(...);
//   if (!built.report().ok()) fail(built.errors());
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/References.h"
#include "platform/core/Scene.h"
#include "platform/schema/ContentError.h"
#include "scenes/UiLayout.h"

namespace scenes {

class UiBuilder : public core::NamedObjects {
public:
    static UiBuilder build(core::Scene& scene, const UiLayout& layout, const std::string& canvasName, std::string file);

    core::GameObject* canvas() const { return canvas_; }
    core::GameObject* findNamed(std::string_view name) const override;

    // Adds C to the element `host` and fills C's declared references; null when there is no host.
    template <class C>
    C* attach(std::string_view host, std::string_view number = {}) const {
        return core::attach<C>(*this, host, report_, number);
    }
    // The same for a part the layout may leave out: null, and nothing reported, when it does.
    template <class C>
    C* attachIfPresent(std::string_view host) const {
        return core::attach<C>(*this, host, report_, {}, core::Need::optional);
    }
    // Fills the declared references of a component that lives elsewhere (on the canvas).
    template <class C>
    void bind(C& component, std::string_view number = {}) const {
        C::references().apply(component, *this, report_, number);
    }
    // One element a component needs beyond its table (a button it listens to): null, and
    // reported, when missing or of another kind.
    template <class T>
    T* require(std::string_view name, const core::Component& forComponent, std::string_view number = {}) const {
        return core::lookUp<T>(*this, name, core::typeName(typeid(forComponent)), report_, core::Need::required,
                               number);
    }

    const core::BindingReport& report() const { return report_; }
    // Takes in what another check of the same layout file found (its templates, its overlays).
    void absorb(const core::BindingReport& other) const { report_.merge(other); }
    // The report's problems as content errors of the layout file.
    std::vector<schema::ContentError> errors() const;
    // What the last build of each layout file required, by file: checks walk every requirement.
    static const std::vector<core::BindingRequirement>& requirementsOf(const std::string& file);
    // Keeps this build's requirements as its file's.
    void recordRequirements() const;

private:
    void add(core::Scene& scene, const UiElement& element, core::Transform* parent);

    core::GameObject* canvas_ = nullptr;
    std::string file_;
    std::map<std::string, core::GameObject*, std::less<>> byName_;
    mutable core::BindingReport report_;
};

}  // namespace scenes

#pragma once
// A component's named references, declared once beside its fields: the name of an element in a
// layout or prefab, the member it fills, and whether it is required. The kind is the member's
// type: a Ref<GameObject> takes any element, a Ref<ui::Text> one that has a Text. Builders apply
// the table generically; a required name that is missing or of another kind goes into the
// report (and the member stays empty), an optional one that is missing leaves the member empty.
// A '#' in a name stands for the number of the copy being bound (cards and buttons made from
// one template).
//
//   class LevelTaskUIHandler : public core::Behaviour {
//   public:
//       core::Ref<core::GameObject> bombPlantUiObj;
//       core::Ref<ui::Text> bombPlantText;
//       static const core::References<LevelTaskUIHandler>& references() {
//           static const core::References<LevelTaskUIHandler> table{
//               {"BombTaskRow", &LevelTaskUIHandler::bombPlantUiObj},
//               {"BombTaskText", &LevelTaskUIHandler::bombPlantText},
//           };
//           return table;
//       }
//   };
//
//   auto* tasks = core::attach<LevelTaskUIHandler>(built, "TaskPanel", report);  // null if no host
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/BindingReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/NamedObjects.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace core {

enum class Need { required, optional };

// '#' in a declared name replaced by the copy's number ("WeaponCard#Buy", "2" -> "WeaponCard2Buy").
std::string numberedName(std::string_view name, std::string_view number);

// What a reference of type T needs of its element: nothing for a GameObject, else a component.
template <class T>
std::string kindOf() {
    if constexpr (std::is_same_v<T, GameObject>)
        return {};
    else
        return typeName<T>();
}

template <class T>
T* pick(GameObject* object) {
    if constexpr (std::is_same_v<T, GameObject>)
        return object;
    else
        return object ? object->getComponent<T>() : nullptr;
}

// Looks one name up for `component`: null, with the problem reported, when the element is missing
// or of another kind. With a number, '#' in the name stands for it and the report names the
// declared name (the one in the designer's template), so all copies share one problem.
template <class T>
T* lookUp(const NamedObjects& from, std::string_view name, std::string_view component, BindingReport& report,
          Need need = Need::required, std::string_view number = {}) {
    const std::string kind = kindOf<T>();
    if (need == Need::required) report.require(name, component, kind);
    GameObject* object = from.findNamed(number.empty() ? std::string(name) : numberedName(name, number));
    if (!object) {
        if (need == Need::required) report.missing(name, component);
        return nullptr;
    }
    T* found = pick<T>(object);
    if (!found) report.wrongKind(name, component, kind);
    return found;
}

template <class C>
class References {
public:
    class Entry {
    public:
        template <class T>
        Entry(std::string name, Ref<T> C::*member, Need need = Need::required)
            : name_(std::move(name)),
              need_(need),
              kind_(kindOf<T>()),
              fill_([member](C& target, const NamedObjects& from, std::string_view number, Need need,
                             const std::string& n, BindingReport& report) {
                  target.*member = lookUp<T>(from, n, typeName<C>(), report, need, number);
              }) {}
        // A list member: each entry appends, an empty Ref where nothing was found, so positions hold.
        template <class T>
        Entry(std::string name, std::vector<Ref<T>> C::*member, Need need = Need::required)
            : name_(std::move(name)),
              need_(need),
              kind_(kindOf<T>()),
              fill_([member](C& target, const NamedObjects& from, std::string_view number, Need need,
                             const std::string& n, BindingReport& report) {
                  (target.*member).emplace_back(lookUp<T>(from, n, typeName<C>(), report, need, number));
              }) {}

        const std::string& name() const { return name_; }
        Need need() const { return need_; }
        const std::string& kind() const { return kind_; }
        void apply(C& target, const NamedObjects& from, BindingReport& report, std::string_view number) const {
            fill_(target, from, number, need_, name_, report);
        }

    private:
        std::string name_;
        Need need_;
        std::string kind_;
        std::function<void(C&, const NamedObjects&, std::string_view, Need, const std::string&, BindingReport&)> fill_;
    };

    References(std::initializer_list<Entry> entries) : entries_(entries) {}

    void apply(C& target, const NamedObjects& from, BindingReport& report, std::string_view number = {}) const {
        for (const Entry& e : entries_) e.apply(target, from, report, number);
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Adds C to the element named `host` and fills C's declared references from the same names.
// Null when there is no such element (reported unless the host is optional).
template <class C>
C* attach(const NamedObjects& from, std::string_view host, BindingReport& report, std::string_view number = {},
          Need need = Need::required) {
    GameObject* object = lookUp<GameObject>(from, host, typeName<C>(), report, need, number);
    if (!object) return nullptr;
    C* component = object->addComponent<C>();
    if constexpr (requires { C::references(); }) C::references().apply(*component, from, report, number);
    return component;
}

}  // namespace core

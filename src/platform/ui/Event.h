#pragma once
// A list of listeners that a widget calls on a UI event (a click, a new slider value), as the
// engine's UI events do. Listeners may add or remove listeners (themselves included) while being
// called: a removed one is not called again, an added one is called from the next invoke on.
//
//   ui::ListenerId id = button->onClick.addListener([this] { startMissionOnClick(); });
//   button->onClick.removeListener(id);
//   slider->onValueChanged.addListener(*this, [this](float v) { store(v); });  // dropped when
//                                                                              // `this` is destroyed
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace ui {

struct ListenerId {
    std::uint32_t value = 0;
    bool operator==(const ListenerId&) const = default;
    explicit operator bool() const { return value != 0; }
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId addListener(Listener listener) { return add(std::move(listener), nullptr); }
    // Skipped, and dropped, once `owner` is destroyed: for listeners that capture a component.
    ListenerId addListener(core::Object& owner, Listener listener) { return add(std::move(listener), &owner); }
    bool removeListener(ListenerId id) {
        for (auto& e : entries_) {
            if (e->id == id && !e->removed) {
                e->removed = true;
                compact();
                return true;
            }
        }
        return false;
    }
    void removeAllListeners() {
        for (auto& e : entries_) e->removed = true;
        compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            if (e->live()) ++n;
        return n;
    }

    // Calls every listener in the order they were added. Does not allocate.
    void invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();  // listeners added meanwhile wait for the next call
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];  // entries live on the heap: adding listeners does not move them
            if (!e.live()) {
                e.removed = true;
                continue;
            }
            e.fn(args...);
        }
        --depth_;
        compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        core::Ref<core::Object> owner;
        bool owned = false;
        bool removed = false;
        bool live() const { return !removed && (!owned || owner); }
    };
    ListenerId add(Listener listener, core::Object* owner) {
        const ListenerId id{++nextId_};
        entries_.push_back(std::make_unique<Entry>(
            Entry{id, std::move(listener), core::Ref<core::Object>(owner), owner != nullptr, false}));
        return id;
    }
    // Removed entries are freed only outside invoke(), so a listener can remove itself mid-call.
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint32_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace ui

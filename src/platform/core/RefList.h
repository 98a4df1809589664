#pragma once
// A list of live components of one kind, owned by their scene: members add themselves when they
// are enabled and leave when disabled, and a destroyed member reads empty until it is dropped.
// Callers that change membership while walking (disabling a soldier) walk a copy.
//
//   void Soldier::onEnable() { gameObject().scene().list<Soldier>().add(this); }
//   for (const core::Ref<Soldier>& s : scene.list<Soldier>().items()) if (s) s->getAlert();
#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"

namespace core {

class RefListBase {
public:
    virtual ~RefListBase() = default;
};

template <class T>
class RefList : public RefListBase {
public:
    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.emplace_back(item);
    }
    // Also drops entries whose target is gone.
    void remove(const T* item) {
        std::erase_if(items_, [item](const Ref<T>& r) { return !r || r.get() == item; });
    }
    const std::vector<Ref<T>>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace core

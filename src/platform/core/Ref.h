#pragma once
// Ref<T>: a weak reference to a game object or component that reads empty once its target is
// destroyed. Fields that point at other objects use it; raw pointers are for locals only.
//
//   Ref<UIController> ui = uiObject->getComponent<UIController>();
//   if (ui) ui->updateHealth(hp);          // resolves on every use
#include <type_traits>

#include "platform/core/Object.h"

namespace core {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* object = HandleTable::resolve(handle_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { handle_ = {}; }

private:
    Handle handle_;
};

}  // namespace core

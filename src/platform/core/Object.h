#pragma once
// Base of everything a Ref<T> can point at (game objects and components).
#include "platform/core/HandleTable.h"

namespace core {

class Object {
public:
    Object() : handle_(HandleTable::acquire(this)) {}
    virtual ~Object() { HandleTable::release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace core

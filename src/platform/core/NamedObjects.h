#pragma once
// Objects found by the name a designer gave them: the elements of a built UI layout, the parts of
// a prefab's tree. Reference tables look their names up here.
#include <string_view>

namespace core {

class GameObject;

class NamedObjects {
public:
    virtual ~NamedObjects() = default;
    // The object of that name, or null.
    virtual GameObject* findNamed(std::string_view name) const = 0;
};

}  // namespace core

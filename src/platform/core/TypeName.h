#pragma once
// A type's own name without its namespaces ("LevelTaskUIHandler", "Text"), for messages that
// name a component or a kind of element.
#include <string>
#include <typeinfo>

namespace core {

std::string typeName(const std::type_info& type);

template <class T>
std::string typeName() {
    return typeName(typeid(T));
}

}  // namespace core

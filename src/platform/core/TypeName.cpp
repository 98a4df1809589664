/*
 * Demangles the runtime's type name, falling back to the raw one, and keeps what follows the last
 * "::".
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

}  // namespace core

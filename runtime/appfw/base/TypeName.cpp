// Demangling through the C++ ABI of GCC and Clang; the mangled name is kept when demangling fails.
// Used only for log lines and diagnostics, never for identity.
#include "runtime/appfw/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace appfw {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace appfw

// Readable C++ type names for the framework's log lines and diagnostics ("appfw::ProcedureLaunch"
// rather than the compiler's mangled name).
#pragma once

#include <string>
#include <typeinfo>

namespace appfw {

std::string ReadableTypeName(const std::type_info& type);

}  // namespace appfw

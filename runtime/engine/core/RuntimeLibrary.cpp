// dlopen and dlsym; lazy binding, so that opening costs only the library's own data relocations.
#include "runtime/engine/core/RuntimeLibrary.h"

#include <dlfcn.h>

namespace engine {

bool RuntimeLibrary::Open(const char* name, std::string& error) {
    m_Name = name;
    m_Handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!m_Handle) {
        const char* reason = dlerror();
        error = "cannot load " + m_Name + " (" + (reason ? reason : "no reason given") + ")";
    }
    return m_Handle != nullptr;
}

void* RuntimeLibrary::Find(const char* symbol, std::string& error) const {
    void* found = m_Handle ? dlsym(m_Handle, symbol) : nullptr;
    if (!found) error = m_Name + " has no " + symbol;
    return found;
}

}  // namespace engine

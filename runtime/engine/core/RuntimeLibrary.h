// A shared library opened at run time rather than by the program loader, for the libraries that a
// run may not need at all or only later (each pulls in dozens of others, all relocated before main).
#pragma once

#include <string>

namespace engine {

class RuntimeLibrary {
public:
    // Opens `name` (never closed: such libraries keep global state until the process ends). False,
    // with the loader's reason in `error`, when it is missing.
    bool Open(const char* name, std::string& error);
    // Points `call` at the library's function `symbol`; false, with `error` naming it, when absent.
    template <class Call>
    bool Take(const char* symbol, Call& call, std::string& error) const {
        call = reinterpret_cast<Call>(Find(symbol, error));
        return call != nullptr;
    }

private:
    void* Find(const char* symbol, std::string& error) const;

    void* m_Handle = nullptr;
    std::string m_Name;
};

}  // namespace engine

// Named values kept on a state machine, so that its states can hand values to each other without
// fields on the owner. Each value keeps its type: reading it as another type finds nothing.
#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace appfw {

class FsmData {
public:
    template <class T>
    void Set(std::string_view name, T value) {
        auto it = m_Values.find(name);
        if (it == m_Values.end()) it = m_Values.emplace(std::string(name), std::any()).first;
        it->second = std::move(value);
    }
    // The value stored under name when it is a T, else null. Valid until the value is set or removed.
    template <class T>
    const T* Get(std::string_view name) const {
        auto it = m_Values.find(name);
        return it == m_Values.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    bool Has(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
    bool Remove(std::string_view name) {
        auto it = m_Values.find(name);
        if (it == m_Values.end()) return false;
        m_Values.erase(it);
        return true;
    }
    void Clear() { m_Values.clear(); }

private:
    std::map<std::string, std::any, std::less<>> m_Values;
};

}  // namespace appfw

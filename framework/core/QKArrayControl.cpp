// Looking scene objects up by position or by name, and the named lists built from their stored pairs.
#include "framework/core/QKArrayControl.h"

#include "framework/core/QKDebug.h"

namespace qk {

engine::Transform* QKArrayControl::Item(int index) const {
    if (index >= 0 && index < Count()) return mValue[static_cast<std::size_t>(index)].Get();
    QKDebug::Error("QKArrayControl: no entry " + std::to_string(index) + " of " + std::to_string(Count()) + ".");
    return nullptr;
}

const TransformList* QKDictionaryControl::Item(std::string_view key) const {
    const auto found = m_Value.find(key);
    if (found != m_Value.end()) return &found->second;
    QKDebug::Error("QKDictionaryControl: no list named '" + std::string(key) + "'.");
    return nullptr;
}

int QKDictionaryControl::ListCount(std::string_view key) const {
    const auto found = m_Value.find(key);
    return found == m_Value.end() ? 0 : static_cast<int>(found->second.size());
}

void QKDictionaryControl::ReadFields(engine::TemplateFields& fields) {
    fields.Read("m_keys", m_Storage.m_keys);
    // Sized once: the references hold the lists' addresses until they are resolved.
    m_Storage.m_values.assign(m_Storage.m_keys.size(), {});
    for (std::size_t i = 0; i < m_Storage.m_keys.size(); ++i) {
        const std::string field = "m_values." + m_Storage.m_keys[i];
        if (fields.Has(field)) fields.Reference(field, m_Storage.m_values[i]);
        else fields.Error(field, "is missing; the list is empty.");
    }
}

void QKDictionaryControl::Awake() {
    m_Value.clear();
    for (std::size_t i = 0; i < m_Storage.m_keys.size(); ++i) m_Value.insert_or_assign(m_Storage.m_keys[i], m_Storage.m_values[i]);
}

}  // namespace qk

// Field reads and the deferred references of an instantiation.
#include "runtime/engine/assets/templates/TemplateFields.h"

#include "runtime/engine/core/Log.h"

namespace engine {

// Queues the reference without looking anything up, since the object it names may not have been
// built yet.
void TemplateReferences::Add(std::string path, std::string where, Resolver resolve) {
    m_Pending.push_back({std::move(path), std::move(where), std::move(resolve)});
}

// A failed reference is logged and the loop goes on to the next. Resolvers must not call Add, as
// growing m_Pending would invalidate the iteration.
void TemplateReferences::ResolveAll(GameObject& root) {
    for (const Pending& pending : m_Pending) {
        Transform* target = root.transform().Find(pending.path);
        if (!target) {
            Log::Error(pending.where + ": no object at '" + pending.path + "'; the reference stays empty");
        } else if (!pending.resolve(target->gameObject())) {
            Log::Error(pending.where + ": the object at '" + pending.path +
                       "' lacks the component the field refers to; the reference stays empty");
        }
    }
    m_Pending.clear();
}

TemplateFields::TemplateFields(const nlohmann::json& fields, std::string where, TemplateReferences& references)
    : m_Fields(fields), m_Where(std::move(where)), m_References(references) {}

bool TemplateFields::ReadRotation(std::string_view name, Quaternion& out) {
    const nlohmann::json* value = Take(name);
    if (!value) return false;
    if (ReadTemplateRotation(*value, out)) return true;
    Error(name, "is not a rotation: " + value->dump());
    return false;
}

void TemplateFields::Error(std::string_view name, std::string_view message) const {
    Log::Error(m_Where + ", field '" + std::string(name) + "' " + std::string(message) + "; skipped");
}

std::vector<std::string> TemplateFields::Unread() const {
    std::vector<std::string> unread;
    // Meaningful once the component's reader has run, as it compares the JSON keys with those Take
    // has recorded. Has records nothing, so a field that was merely tested for still shows up
    // here.
    for (const auto& [key, value] : m_Fields.items())
        if (!m_Taken.contains(key)) unread.push_back(key);
    return unread;
}

const nlohmann::json* TemplateFields::Take(std::string_view name) {
    const auto it = m_Fields.find(name);
    if (it == m_Fields.end()) return nullptr;
    // Recorded before the value's shape is known, so a bad field gets its own error and is not
    // listed as unread as well.
    m_Taken.emplace(name);
    // Points into the JSON passed to the constructor and is valid as long as that is.
    return &*it;
}

void TemplateFields::AddReference(std::string_view name, std::string path, TemplateReferences::Resolver resolve) {
    m_References.Add(std::move(path), m_Where + ", field '" + std::string(name) + "'", std::move(resolve));
}

}  // namespace engine

// Scene components that hand a list of scene objects, or named lists of them, to code that looks them
// up by position or by name; filled from their template.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Transform.h"

namespace qk {

using TransformList = std::vector<engine::Ref<engine::Transform>>;

// A list of transforms; an entry whose object is gone reads as an invalid handle.
class QKArrayControl : public engine::Behaviour<QKArrayControl> {
public:
    QKArrayControl() = default;
    explicit QKArrayControl(const TransformList& array) : mValue(array) {}

    const TransformList& Value() const { return mValue; }
    // The entry at index; none, logged, for an index outside [0, Count()).
    engine::Transform* Item(int index) const;
    int Count() const { return static_cast<int>(mValue.size()); }

    // "mValue": the paths of the listed objects in the template.
    void ReadFields(engine::TemplateFields& fields) { fields.Reference("mValue", mValue); }

private:
    TransformList mValue;
};

// Lists of transforms by name. Its template form: "m_keys" (the names, in order) and for each name
// "m_values.<name>", the paths of its list; a name without its list gets an empty one, logged.
class QKDictionaryControl : public engine::Behaviour<QKDictionaryControl> {
public:
    // The key/value pairs as the scene keeps them.
    struct TransformStorage {
        std::vector<std::string> m_keys;
        std::vector<TransformList> m_values;
    };
    using StringTransformArrayDictionary = std::map<std::string, TransformList, std::less<>>;

    // The list under key; none, logged, for a missing key.
    const TransformList* Item(std::string_view key) const;
    int Count() const { return static_cast<int>(m_Value.size()); }
    // The length of the list under key; 0 for a missing key.
    int ListCount(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return m_Value.find(key) != m_Value.end(); }

    void ReadFields(engine::TemplateFields& fields);

protected:
    // The references are resolved by now: the dictionary is built from the stored pairs.
    void Awake() override;

private:
    TransformStorage m_Storage;
    StringTransformArrayDictionary m_Value;
};

}  // namespace qk

// The marker that binds one text of a form template to a dictionary key; the form sets the text from
// the localisation component when it localises (at init, at open after a language change, and on the
// "Language" notice).
#pragma once

#include <string>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace qk {

// Main thread only. It switches itself off when created (it has no per-frame work); forms still find it.
class UILocalization : public engine::Behaviour<UILocalization> {
public:
    const std::string& Key() const { return m_Key; }
    // The text component of its object, fetched the first time; null when the object has none.
    engine::Text* Text();
    void SetKey(std::string key);
    // An empty key logs "Key is null or empty!" and leaves the text as it is; otherwise the text shows
    // the localisation component's string for the key ("<NoKey>" and the key when the dictionary lacks
    // it). Nothing without a text component or a registered localisation component.
    void SetText();

    // "m_Key": the dictionary key.
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Awake() override;

private:
    std::string m_Key;
    engine::Ref<engine::Text> m_Text;
};

}  // namespace qk

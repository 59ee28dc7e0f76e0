// The text widget of dictionary texts by numeric id: shows the text of an id, optionally with one value
// put into it (or a literal instead), and recomposes itself on every language switch while enabled.
#pragma once

#include <string>

#include "framework/core/QKEventArgs.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace qk::main {

// On a text object of a template. Main thread only. Listens on notice 7000 "RefreshLanguage" while
// enabled; the text id and the extra content persist across enable cycles.
class LanguageChange : public engine::Behaviour<LanguageChange> {
public:
    int mLanguageId = 0;    // text id; 0 or less: no dictionary text
    std::string mOtherCon;  // the value put into the dictionary text, or the literal shown instead of one

    // The dictionary text found and the text composed (before "/s/" became line breaks) at the last
    // refresh.
    const std::string& Content() const { return mContent; }
    const std::string& AllContent() const { return mAllCon; }

    void RefreshLanguageWithId(int id);
    void InsertLanguage(int id, std::string otherCon);
    void InsertLanguage(std::string otherCon);
    // Composes and shows the text; nothing before the object has been created (the values wait for
    // its first enable). With a text id: the dictionary text formatted with the extra content (the text
    // alone without one, the extra content alone for an empty dictionary text, "<no key1:{id}>" for
    // neither); without one: the extra content, or "<no key2:>". Every "/s/" shows as a line break.
    void RefreshLanguage();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);

    // "mLanguageId".
    void ReadFields(engine::TemplateFields& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> mTextContent;
    std::string mContent;
    std::string mAllCon;
    bool mInit = false;
};

}  // namespace qk::main

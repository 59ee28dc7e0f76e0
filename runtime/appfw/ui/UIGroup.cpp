// The form stack of one group: adding on top, removal with its cover and pause, refocus, the refresh
// that re-applies depths, cover and pause from the top down, and the per-frame pass.
#include "runtime/appfw/ui/UIGroup.h"

#include <algorithm>

namespace appfw {

// Keeps one group's open forms in a vector ordered from bottom to top and tells each form where it
// stands. Adding, removing and refocusing only edit that vector; the depth, cover and pause state
// of the stack is worked out in Refresh, so such an edit has to be followed by one. Changes to the
// group's own depth or pause run Refresh themselves. The Covered and Paused flags of an entry
// record what its form was last told, so those callbacks fire only on a change, and the frame pass
// reads the same Paused flags to choose the forms to update.
UIGroup::UIGroup(std::string name, engine::GameObject& object, UIGroupHelperBase& helper)
    : m_Name(std::move(name)), m_Object(object), m_Helper(helper) {}

UIGroup::~UIGroup() { engine::Destroy(m_Object.Get()); }

// An equal depth is not filtered out: every call reaches the helper and refreshes. The helper goes
// first, so it already has the new depth when the forms get OnDepthChanged.
void UIGroup::SetDepth(int depth) {
    m_Depth = depth;
    if (UIGroupHelperBase* helper = m_Helper.Get()) helper->SetDepth(depth);
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause) return;
    m_Pause = pause;
    Refresh();
}

engine::Transform* UIGroup::Object() const {
    engine::GameObject* object = m_Object.Get();
    return object ? &object->transform() : nullptr;
}

UIFormLogic* UIGroup::CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.back().Form.Get(); }

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
    for (const FormInfo& info : m_Forms)
        if (UIFormLogic* form = info.Form.Get(); form && form->SerialId() == serialId) return form;
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(std::string_view uiFormAssetName) const {
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it)
        if (UIFormLogic* form = it->Form.Get(); form && form->UIFormAssetName() == uiFormAssetName) return form;
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIFormLogic*> forms;
    CollectUIForms(&uiFormAssetName, forms);
    return forms;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const {
    std::vector<UIFormLogic*> forms;
    CollectUIForms(nullptr, forms);
    return forms;
}

void UIGroup::CollectUIForms(const std::string_view* uiFormAssetName, std::vector<UIFormLogic*>& out) const {
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend(); ++it) {
        UIFormLogic* form = it->Form.Get();
        if (form && (!uiFormAssetName || form->UIFormAssetName() == *uiFormAssetName)) out.push_back(form);
    }
}

// The result points into m_Forms, so it must not be kept across anything that may change the
// stack, such as a form callback.
UIGroup::FormInfo* UIGroup::Find(const UIFormLogic& form) {
    const auto it = std::find_if(m_Forms.begin(), m_Forms.end(),
                                 [&form](const FormInfo& info) { return info.Form.Get() == &form; });
    return it == m_Forms.end() ? nullptr : &*it;
}

void UIGroup::AddUIForm(UIFormLogic& form) { m_Forms.push_back({&form}); }

void UIGroup::RemoveUIForm(UIFormLogic& form) {
    // The callbacks may change the stack, so the entry is looked up again after each.
    if (FormInfo* info = Find(form); info && !info->Covered) {
        // Marked before the callback, so a removal started again from inside OnCover does not send
        // it twice.
        info->Covered = true;
        form.OnCover();
    }
    if (FormInfo* info = Find(form); info && !info->Paused) {
        info->Paused = true;
        form.OnPause();
    }
    std::erase_if(m_Forms, [&form](const FormInfo& info) { return info.Form.Get() == &form; });
}

// Moves the entry to the end and keeps the order of the others: refocusing B in [A, B, C, D] gives
// [A, C, D, B]. The flags travel with the entry, so the next refresh resumes or reveals the form
// only if it was paused or covered. A form already on top stays put.
void UIGroup::RefocusUIForm(UIFormLogic& form) {
    const auto it = std::find_if(m_Forms.begin(), m_Forms.end(),
                                 [&form](const FormInfo& info) { return info.Form.Get() == &form; });
    if (it != m_Forms.end()) std::rotate(it, it + 1, m_Forms.end());
}

// Example, bottom to top A, B, C in an unpaused group, where B has PauseCoveredUIForm: C gets
// depth 3 and is revealed, B gets depth 2 and is covered but runs on, A gets depth 1 and is
// covered and paused.
void UIGroup::Refresh() {
    // Forms whose objects were destroyed from outside leave the stack here.
    std::erase_if(m_Forms, [](const FormInfo& info) { return !info.Form.IsValid(); });
    const std::uint64_t refresh = ++m_RefreshCount;
    // False once a callback has started another refresh, which then does the whole job; entries may have
    // moved by then, so nothing of this pass is touched again.
    const auto current = [this, refresh] { return m_RefreshCount == refresh; };
    bool pause = m_Pause;
    bool cover = false;
    int depth = UIFormCount();
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping:
    // three forms are visited as 2, 1, 0.
    for (std::size_t i = m_Forms.size(); i-- > 0;) {
        UIFormLogic* form = m_Forms[i].Form.Get();
        // Stored before the callback, so DepthInUIGroup() agrees with the argument the form
        // receives.
        form->m_DepthInUIGroup = depth;
        form->OnDepthChanged(m_Depth, depth--);
        if (!current()) return;
        if (pause) {
            if (!m_Forms[i].Covered) {
                m_Forms[i].Covered = true;
                form->OnCover();
                if (!current()) return;
            }
            if (!m_Forms[i].Paused) {
                m_Forms[i].Paused = true;
                form->OnPause();
                if (!current()) return;
            }
            continue;
        }
        if (m_Forms[i].Paused) {
            m_Forms[i].Paused = false;
            form->OnResume();
            if (!current()) return;
        }
        // Set only after the form's own resume, so it affects the forms further down and not this
        // one.
        if (form->PauseCoveredUIForm()) pause = true;
        if (cover) {
            if (!m_Forms[i].Covered) {
                m_Forms[i].Covered = true;
                form->OnCover();
                if (!current()) return;
            }
        } else {
            if (m_Forms[i].Covered) {
                m_Forms[i].Covered = false;
                form->OnReveal();
                if (!current()) return;
            }
            cover = true;
        }
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    m_UpdateScratch.clear();
    // After a full refresh every form below a paused one is paused too, so the walk can end at the
    // first. The pass then runs over this snapshot because OnUpdate may change m_Forms.
    for (auto it = m_Forms.rbegin(); it != m_Forms.rend() && !it->Paused; ++it)
        if (UIFormLogic* form = it->Form.Get()) m_UpdateScratch.emplace_back(form, form->SerialId());
    // A form closed (or paused) by an earlier update of this pass is skipped.
    for (const auto& [ref, serialId] : m_UpdateScratch) {
        UIFormLogic* form = ref.Get();
        // A different serial id means the same instance has been opened anew since the snapshot
        // was taken.
        if (!form || form->SerialId() != serialId || form->GetUIGroup() != this) continue;
        if (const FormInfo* info = Find(*form); info && !info->Paused) form->OnUpdate(elapseSeconds, realElapseSeconds);
    }
}

}  // namespace appfw

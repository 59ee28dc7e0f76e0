// One form group ("Default", "Second", "Third", ...): its object and helper, its depth, and the stack of
// its open forms with the cover and pause rules that every change re-applies from the top down.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/appfw/ui/UIGroupHelperBase.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {

// Created and owned by the UI component. Main thread only.
//
// The stacking rule (Refresh, after every open, close, refocus, depth or pause change): walking from the
// top form down, each form gets OnDepthChanged(group depth, its depth: form count at the top, 1 at the
// bottom). The top form is revealed; every form below it is covered. Once a form with PauseCoveredUIForm
// is passed (or from the start when the group is paused) the forms further down are covered and paused;
// above that point they are resumed. A new form starts as covered and paused, so it gets OnResume and
// OnReveal from its first refresh. A refresh superseded by another one started from a callback stops.
class UIGroup {
public:
    UIGroup(std::string name, engine::GameObject& object, UIGroupHelperBase& helper);
    // Destroys the group's object.
    ~UIGroup();
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    // Hands the depth to the helper, then refreshes.
    void SetDepth(int depth);
    // A paused group pauses all its forms.
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    // The group's object (forms hang under it while open) and its helper; null once destroyed.
    engine::Transform* Object() const;
    UIGroupHelperBase* Helper() const { return m_Helper.Get(); }

    int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
    // The top form; null when the group is empty.
    UIFormLogic* CurrentUIForm() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    // The topmost open form of that asset; null when none.
    UIFormLogic* GetUIForm(std::string_view uiFormAssetName) const;
    // Top first.
    std::vector<UIFormLogic*> GetUIForms(std::string_view uiFormAssetName) const;
    std::vector<UIFormLogic*> GetAllUIForms() const;

private:
    friend class UIComponent;

    struct FormInfo {
        engine::Ref<UIFormLogic> Form;
        bool Paused = true;
        bool Covered = true;
    };

    // Appends the live forms top first: those of the asset, or all without one.
    void CollectUIForms(const std::string_view* uiFormAssetName, std::vector<UIFormLogic*>& out) const;
    FormInfo* Find(const UIFormLogic& form);
    void AddUIForm(UIFormLogic& form);
    // Covers and pauses the form (when it is not yet), then takes it off the stack.
    void RemoveUIForm(UIFormLogic& form);
    void RefocusUIForm(UIFormLogic& form);
    void Refresh();
    // OnUpdate of the forms from the top down to the first paused one.
    void Update(float elapseSeconds, float realElapseSeconds);

    std::string m_Name;
    int m_Depth = 0;
    bool m_Pause = false;
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<UIGroupHelperBase> m_Helper;
    std::vector<FormInfo> m_Forms;  // bottom first: the top form is the last
    std::uint64_t m_RefreshCount = 0;
    std::vector<std::pair<engine::Ref<UIFormLogic>, int>> m_UpdateScratch;  // (form, serial id) of one pass
};

}  // namespace appfw

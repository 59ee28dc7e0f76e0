// The base of every form's logic: the component on a form template's root that the UI component
// drives through the form life cycle (init once per instance, then any number of open ... close cycles).
#pragma once

#include <any>
#include <string>

#include "runtime/engine/scene/Component.h"

namespace appfw {

class UIComponent;
class UIGroup;

// Concrete forms derive through engine::Behaviour<Self, UIFormLogic> (or from a class that does) and
// are registered in the component registry, so that form templates name them. Main thread only.
// User data is what the open, close or refocus was given; it is lent for the call.
class UIFormLogic : public engine::Component {
public:
    // The serial id of the current opening; 0 while closed.
    int SerialId() const { return m_SerialId; }
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }
    // The form's name: the name of its instance object ("<template>(Clone)").
    const std::string& Name() const { return gameObject().Name(); }
    // The group it is open in; null while closed.
    UIGroup* GetUIGroup() const { return m_UIGroup; }
    // 1 for the bottom form of its group, up to the group's form count for the top one.
    int DepthInUIGroup() const { return m_DepthInUIGroup; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }
    // True from the open until the close.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }
    // Shows or hides the form while it is open (a warning otherwise).
    void SetVisible(bool visible);

    // Once per instance, before its first open: that open's user data.
    virtual void OnInit(const std::any& userData) {}
    // Each time the closed instance goes back to the pool, right after OnClose.
    virtual void OnRecycle() {}
    // Makes the form available and visible.
    virtual void OnOpen(const std::any& userData);
    // Makes it invisible and unavailable; isShutdown when the whole framework is shutting down.
    virtual void OnClose(bool isShutdown, const std::any& userData);
    // A form above with PauseCoveredUIForm (or the group's pause) pauses it: it is hidden and gets no
    // updates until resumed.
    virtual void OnPause();
    virtual void OnResume();
    // Another form lies above it in its group / it is the top form again.
    virtual void OnCover() {}
    virtual void OnReveal() {}
    // The form was brought to the top of its group again.
    virtual void OnRefocus(const std::any& userData) {}
    // Every frame while open and not paused, top form first: scaled and real seconds of the frame.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // After every change in its group: the group's depth and its own depth inside the group.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {}
    // An empty hook for forms that rearrange themselves when the screen turns.
    virtual void OnOrientationChanged(int orientation) {}

protected:
    UIFormLogic() = default;
    // A copy (Instantiate) is a new form logic that the UI component knows nothing of.
    UIFormLogic(const UIFormLogic& other) : engine::Component(other) {}

    // Activates or deactivates the form's object; forms that show themselves otherwise override it.
    virtual void InternalSetVisible(bool visible);

private:
    friend class UIComponent;
    friend class UIGroup;

    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    UIGroup* m_UIGroup = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = false;
    bool m_Initialised = false;
    bool m_Closing = false;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace appfw

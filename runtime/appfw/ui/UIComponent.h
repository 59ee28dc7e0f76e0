// The framework's UI component: form groups with their depths, forms opened from object templates by
// serial id (loaded asynchronously, or at once when an idle instance or the loaded template is at hand),
// stacked, covered and paused inside their group, closed back into one instance pool, and updated.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/appfw/ui/UIGroup.h"
#include "runtime/appfw/ui/UIGroupHelperBase.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace appfw {

// Main thread only. The event, object-pool and resource components and the registry must outlive this
// one; group objects and forms live in the scene under `instanceRoot` (held by checked reference), and
// closed forms are parked there, inactive.
//
// A form template's root carries the form's logic (a UIFormLogic registered in the registry). Each
// instance gets OnInit once, before its first open; then every open is OnOpen and a refresh of its group
// (see UIGroup), every close is OnCover and OnPause (when not yet), OnClose, a refresh and OnRecycle.
// Errors (an unknown group or form, a template that fails to load or has no form logic) are logged; a
// failed open also ends in OpenUIFormFailureEventArgs.
class UIComponent {
public:
    using UIGroupHelperFactory = std::function<std::unique_ptr<UIGroupHelperBase>()>;

    UIComponent(EventComponent& events, ObjectPoolComponent& objectPools, ResourceComponent& resources,
                const engine::ComponentRegistry& registry, engine::Transform& instanceRoot);
    // Shuts down (see Shutdown) when that has not happened yet, then destroys the groups and instances.
    ~UIComponent();
    UIComponent(const UIComponent&) = delete;
    UIComponent& operator=(const UIComponent&) = delete;

    // ---- The instance pool of closed forms (real-time seconds; setting one releases at once)
    float InstanceAutoReleaseInterval() const;
    void SetInstanceAutoReleaseInterval(float seconds);
    int InstanceCapacity() const;
    void SetInstanceCapacity(int capacity);
    float InstanceExpireTime() const;
    void SetInstanceExpireTime(float seconds);
    int InstancePriority() const;
    void SetInstancePriority(int priority);

    // ---- Groups
    // Makes the helpers of the groups added afterwards; empty: DefaultUIGroupHelper.
    void SetUIGroupHelperFactory(UIGroupHelperFactory factory) { m_HelperFactory = std::move(factory); }
    // Creates the object "UI Group - <name>" under the instance root with a helper, and gives the
    // helper the depth. False (logged) for an empty or taken name, or once the instance root is gone.
    bool AddUIGroup(const std::string& uiGroupName, int depth = 0);
    bool HasUIGroup(std::string_view uiGroupName) const { return GetUIGroup(uiGroupName) != nullptr; }
    UIGroup* GetUIGroup(std::string_view uiGroupName) const;
    // In creation order.
    std::vector<UIGroup*> GetAllUIGroups() const;
    int UIGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // ---- Opening and closing
    // Opens the form template in the group on top of its forms and returns the opening's serial id (1,
    // 2, 3, ...; also when the open fails, as the failure event tells). An idle instance of the asset is
    // reused; the open completes at once when there is one or the template is loaded, otherwise when the
    // load completes. `priority` orders template reads; `pauseCoveredUIForm` pauses the forms below.
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, std::any userData = {});
    // Makes idle instances of the loaded form template, parked and kept through the pool's automatic
    // releases, until `count` of them are reserved, so that as many opens at once make no instance (each
    // gets its OnInit at its first open). Answers how many were made: none when the template is not
    // loaded or the component is shut down.
    int ReserveUIForm(const std::string& uiFormAssetName, int count);
    // A form still loading is cancelled (no event follows). False (logged) when the id is neither open
    // nor loading.
    bool CloseUIForm(int serialId, const std::any& userData = {});
    // False (logged) when the form is not open.
    bool CloseUIForm(UIFormLogic& uiForm, const std::any& userData = {});
    // Groups in creation order, each from the top down.
    void CloseAllLoadedUIForms(const std::any& userData = {});
    void CloseAllLoadingUIForms();
    // Brings an open form to the top of its group, refreshes the group, then OnRefocus. False (logged)
    // when the form is not open.
    bool RefocusUIForm(UIFormLogic& uiForm, const std::any& userData = {});

    // ---- Queries
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    // The open form; null when there is none (loading, closed, never opened).
    UIFormLogic* GetUIForm(int serialId) const;
    // The first open form of that asset (groups in creation order, each from the top down).
    UIFormLogic* GetUIForm(std::string_view uiFormAssetName) const;
    std::vector<UIFormLogic*> GetUIForms(std::string_view uiFormAssetName) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    // In ascending order.
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool IsLoadingUIForm(int serialId) const { return m_Loading.contains(serialId); }
    bool IsLoadingUIForm(std::string_view uiFormAssetName) const;
    // True while the form is open here.
    bool IsValidUIForm(const engine::Ref<UIFormLogic>& uiForm) const;

    // ---- Frame and shutdown
    // OnUpdate of the open, unpaused forms: groups in creation order, each from the top down.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Closes every form with isShutdown true and cancels the loads; the groups stay (an update under way
    // may still be walking them) until the component is destroyed.
    void Shutdown();

private:
    struct LoadingForm {
        std::string AssetName;
        UIGroup* Group;
        bool PauseCoveredUIForm;
        std::any UserData;
    };

    void OnTemplateLoaded(int serialId, const engine::ObjectTemplate& objectTemplate);
    void OnTemplateFailed(int serialId, const engine::AssetFailure& failure);
    void OpenInstance(int serialId, const std::string& assetName, UIGroup& group, bool pauseCoveredUIForm,
                      const std::any& userData, engine::GameObject& instance);
    void FailOpen(int serialId, const std::string& assetName, const std::string& groupName, bool pauseCoveredUIForm,
                  std::string errorMessage, const std::any& userData);
    ObjectPool<TemplateInstanceObject>* Pool() const { return m_Instances->Pool(); }

    EventComponent& m_Events;
    engine::Ref<engine::Transform> m_InstanceRoot;
    ObjectPoolSettings m_Settings;
    std::unique_ptr<TemplateInstancePool> m_Instances;
    UIGroupHelperFactory m_HelperFactory;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;  // creation order
    std::map<int, LoadingForm> m_Loading;            // by serial id
    int m_LastSerialId = 0;
    bool m_IsShutdown = false;
};

}  // namespace appfw

// Form openings (pooled instance, loaded template or asynchronous load), closes with their recycle,
// refocus, queries over the groups, the per-frame pass and the shutdown.
#include "runtime/appfw/ui/UIComponent.h"

#include "runtime/appfw/text/TextFormat.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/Scene.h"

namespace appfw {

// Opens, closes and tracks forms by serial id. An open takes an idle instance, instantiates a
// loaded template, or waits in m_Loading until a load callback takes its entry out; all three end
// in OpenInstance, which adds the form to its group and fires the success event, while errors go
// through FailOpen. A close takes the form out of its group, runs its callbacks, clears its
// identity and returns the instance to the pool. Form callbacks may call back into this class, so
// the order of the steps and the m_Closing flag matter throughout.
UIComponent::UIComponent(EventComponent& events, ObjectPoolComponent& objectPools, ResourceComponent& resources,
                         const engine::ComponentRegistry& registry, engine::Transform& instanceRoot)
    : m_Events(events),
      m_InstanceRoot(instanceRoot),
      m_Instances(
          std::make_unique<TemplateInstancePool>(objectPools, "UI Instance Pool", m_Settings, resources, registry)) {}

UIComponent::~UIComponent() {
    // Running this in the destructor body lets forms get their closing callbacks while the groups,
    // the pool and the other members still exist.
    if (!m_IsShutdown) Shutdown();
}

// ---- Instance pool

float UIComponent::InstanceAutoReleaseInterval() const { return m_Settings.AutoReleaseInterval; }
int UIComponent::InstanceCapacity() const { return m_Settings.Capacity; }
float UIComponent::InstanceExpireTime() const { return m_Settings.ExpireTime; }
int UIComponent::InstancePriority() const { return m_Settings.Priority; }

void UIComponent::SetInstanceAutoReleaseInterval(float seconds) {
    m_Settings.AutoReleaseInterval = seconds;
    // The value is kept in m_Settings, which the getters read, and passed on only when there is a
    // pool to take it. The other setters work the same way.
    if (auto* pool = Pool()) pool->SetAutoReleaseInterval(seconds);
}

void UIComponent::SetInstanceCapacity(int capacity) {
    m_Settings.Capacity = capacity;
    if (auto* pool = Pool()) pool->SetCapacity(capacity);
}

void UIComponent::SetInstanceExpireTime(float seconds) {
    m_Settings.ExpireTime = seconds;
    if (auto* pool = Pool()) pool->SetExpireTime(seconds);
}

void UIComponent::SetInstancePriority(int priority) {
    m_Settings.Priority = priority;
    if (auto* pool = Pool()) pool->SetPriority(priority);
}

// ---- Groups

bool UIComponent::AddUIGroup(const std::string& uiGroupName, int depth) {
    // Names have to be unique because GetUIGroup returns the first match, so a second group of the
    // same name could not be reached.
    if (uiGroupName.empty() || HasUIGroup(uiGroupName)) {
        engine::Log::Error(Format("UI group '{0}' is invalid or already exists.", uiGroupName));
        return false;
    }
    engine::Transform* root = m_InstanceRoot.Get();
    if (!root) {
        engine::Log::Error(Format("Can not add UI group '{0}': the UI instance root is gone.", uiGroupName));
        return false;
    }
    engine::GameObject& object = root->gameObject().GetScene().CreateGameObject("UI Group - " + uiGroupName, root);
    std::unique_ptr<UIGroupHelperBase> created =
        m_HelperFactory ? m_HelperFactory() : std::make_unique<DefaultUIGroupHelper>();
    // The helper moves into the group's object, so the UIGroup gets only a reference. The cast
    // holds because the component was created as a UIGroupHelperBase.
    auto& helper = static_cast<UIGroupHelperBase&>(object.AddComponent(std::move(created)));
    // Each group is allocated on its own so that its address survives growth of the vector; forms
    // and pending loads keep raw UIGroup pointers.
    m_Groups.push_back(std::make_unique<UIGroup>(uiGroupName, object, helper));
    m_Groups.back()->SetDepth(depth);
    return true;
}

UIGroup* UIComponent::GetUIGroup(std::string_view uiGroupName) const {
    for (const auto& group : m_Groups)
        if (group->Name() == uiGroupName) return group.get();
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> groups;
    for (const auto& group : m_Groups) groups.push_back(group.get());
    return groups;
}

// ---- Opening

int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                            bool pauseCoveredUIForm, std::any userData) {
    // The id is taken before any check, so a failed open uses one up as well. It never hands out
    // 0, which marks a form that is not open.
    const int serialId = ++m_LastSerialId;
    UIGroup* group = GetUIGroup(uiGroupName);
    engine::Transform* parent = group ? group->Object() : nullptr;
    std::string error;
    if (!group)
        error = Format("UI group '{0}' is not exist.", uiGroupName);
    else if (!parent)
        error = Format("UI group '{0}' has lost its object.", uiGroupName);
    else if (uiFormAssetName.empty())
        error = "UI form asset name is empty.";
    if (!error.empty()) {
        FailOpen(serialId, uiFormAssetName, uiGroupName, pauseCoveredUIForm, std::move(error), userData);
        return serialId;
    }
    // With an idle instance or a loaded template the form's OnOpen has already run when this
    // method returns, so a callback can't yet rely on the caller having stored the id.
    if (engine::GameObject* instance = m_Instances->Spawn(uiFormAssetName, *parent)) {
        OpenInstance(serialId, uiFormAssetName, *group, pauseCoveredUIForm, userData, *instance);
    } else if (const engine::ObjectTemplate* loaded = m_Instances->FindLoadedTemplate(uiFormAssetName)) {
        OpenInstance(serialId, uiFormAssetName, *group, pauseCoveredUIForm, userData,
                     m_Instances->Instantiate(uiFormAssetName, *loaded, *parent));
    } else {
        // The entry must be in place before the load starts: a callback that ran at once would
        // otherwise find nothing and drop the open as cancelled. The callbacks carry the id, not a
        // pointer to the entry, so the entry can be erased in the meantime.
        m_Loading.emplace(serialId, LoadingForm{uiFormAssetName, group, pauseCoveredUIForm, std::move(userData)});
        m_Instances->LoadTemplate(
            uiFormAssetName, priority,
            [this, serialId](const engine::ObjectTemplate& t) { OnTemplateLoaded(serialId, t); },
            [this, serialId](const engine::AssetFailure& failure) { OnTemplateFailed(serialId, failure); });
    }
    return serialId;
}

int UIComponent::ReserveUIForm(const std::string& uiFormAssetName, int count) {
    engine::Transform* parking = m_InstanceRoot.Get();
    const engine::ObjectTemplate* loaded = m_Instances->FindLoadedTemplate(uiFormAssetName);
    // This never starts a load; a template that is not loaded yet simply gives 0.
    if (!parking || !loaded || m_IsShutdown) return 0;
    return m_Instances->Reserve(uiFormAssetName, *loaded, *parking, count, nullptr);
}

void UIComponent::OnTemplateLoaded(int serialId, const engine::ObjectTemplate& objectTemplate) {
    // Taking the entry out first means the id no longer counts as loading while the form's
    // callbacks run, so a close from OnOpen reaches the open form. The node keeps the entry's data
    // alive until this method returns.
    auto node = m_Loading.extract(serialId);
    if (node.empty()) return;  // closed while loading
    LoadingForm& load = node.mapped();
    // The parent is looked up again because the group's object may have been destroyed during the
    // load. The group itself lasts as long as the component.
    engine::Transform* parent = load.Group->Object();
    if (!parent) {
        FailOpen(serialId, load.AssetName, load.Group->Name(), load.PauseCoveredUIForm,
                 Format("UI group '{0}' has lost its object.", load.Group->Name()), load.UserData);
        return;
    }
    OpenInstance(serialId, load.AssetName, *load.Group, load.PauseCoveredUIForm, load.UserData,
                 m_Instances->Instantiate(load.AssetName, objectTemplate, *parent));
}

void UIComponent::OnTemplateFailed(int serialId, const engine::AssetFailure& failure) {
    auto node = m_Loading.extract(serialId);
    // A load that fails after its open was cancelled is neither logged nor reported.
    if (node.empty()) return;
    const LoadingForm& load = node.mapped();
    FailOpen(serialId, load.AssetName, load.Group->Name(), load.PauseCoveredUIForm,
             Format("Load UI form failure, asset name '{0}', error message '{1}'.", load.AssetName, failure.message),
             load.UserData);
}

void UIComponent::OpenInstance(int serialId, const std::string& assetName, UIGroup& group, bool pauseCoveredUIForm,
                               const std::any& userData, engine::GameObject& instance) {
    UIFormLogic* form = instance.GetComponent<UIFormLogic>();
    if (!form) {
        // An instance without form logic goes to Discard and not to Unspawn, so it is not handed
        // back as a usable form.
        m_Instances->Discard(instance);
        FailOpen(serialId, assetName, group.Name(), pauseCoveredUIForm,
                 Format("UI form '{0}' can not get UI form logic.", assetName), userData);
        return;
    }
    // These fields are set before any callback, so OnInit and OnOpen can already read the serial
    // id and the group.
    form->m_SerialId = serialId;
    form->m_UIFormAssetName = assetName;
    form->m_UIGroup = &group;
    form->m_DepthInUIGroup = 0;
    form->m_PauseCoveredUIForm = pauseCoveredUIForm;
    // The flag belongs to the instance and a close does not reset it, so a pooled form skips
    // OnInit when it is opened again. During OnInit the form is not in its group yet, and closing
    // it from there is refused.
    if (!form->m_Initialised) {
        form->m_Initialised = true;
        form->OnInit(userData);
    }
    // The form joins the group before OnOpen so that OnOpen can find, refocus or close it; the
    // refresh afterwards takes in whatever OnOpen changed.
    group.AddUIForm(*form);
    form->OnOpen(userData);
    group.Refresh();
    // The parameter is used because the form's own serial id may already be 0, if it was closed in
    // OnOpen or during the refresh.
    m_Events.Fire(this, OpenUIFormSuccessEventArgs::Create(serialId, *form, userData));
}

void UIComponent::FailOpen(int serialId, const std::string& assetName, const std::string& groupName,
                           bool pauseCoveredUIForm, std::string errorMessage, const std::any& userData) {
    // Logging comes first, as the message is moved into the event below.
    engine::Log::Error(errorMessage);
    m_Events.Fire(this, OpenUIFormFailureEventArgs::Create(serialId, assetName, groupName, pauseCoveredUIForm,
                                                           std::move(errorMessage), userData));
}

// ---- Closing

bool UIComponent::CloseUIForm(int serialId, const std::any& userData) {
    // Erasing the entry is the whole cancellation: the load callback later finds no entry and
    // returns. No form exists yet, so userData goes unused and no form callback runs.
    if (m_Loading.erase(serialId) > 0) return true;
    UIFormLogic* form = GetUIForm(serialId);
    if (!form) {
        engine::Log::Error(Format("Can not find UI form '{0}'.", serialId));
        return false;
    }
    return CloseUIForm(*form, userData);
}

bool UIComponent::CloseUIForm(UIFormLogic& uiForm, const std::any& userData) {
    if (uiForm.m_Closing) return true;  // a close already under way (called again from its callbacks)
    UIGroup* group = uiForm.m_UIGroup;
    // The group pointer alone doesn't prove the form is open, since it is set before the form
    // joins the group; Find settles it.
    if (!group || !group->Find(uiForm)) {
        engine::Log::Error("Can not close UI form '" + uiForm.Name() + "': it is not open.");
        return false;
    }
    // Set before the first step that can run form callbacks, so a nested close returns true and
    // does not repeat the sequence.
    uiForm.m_Closing = true;
    // From here on lookups by serial id or asset name no longer find the form, even from inside
    // its own OnClose.
    group->RemoveUIForm(uiForm);
    uiForm.OnClose(m_IsShutdown, userData);
    // The refresh runs without the closed form, so the forms left in the group are arranged as if
    // it were gone.
    group->Refresh();
    uiForm.OnRecycle();
    // The identity is cleared only now, so OnClose and OnRecycle can still read the serial id and
    // the group. A listener holding the old id then sees that it no longer matches.
    uiForm.m_SerialId = 0;
    uiForm.m_UIGroup = nullptr;
    uiForm.m_DepthInUIGroup = 0;
    uiForm.m_Closing = false;
    // This comes last because a later open may spawn the instance again, and it has to enter the
    // pool with its fields reset.
    m_Instances->Unspawn(uiForm.gameObject(), m_InstanceRoot.Get());
    return true;
}

void UIComponent::CloseAllLoadedUIForms(const std::any& userData) {
    for (const engine::Ref<UIFormLogic> form : GetAllLoadedUIForms())
        if (form && form->m_UIGroup) CloseUIForm(*form, userData);
}

// The loads themselves are not stopped; their callbacks find no entry when they arrive and do
// nothing.
void UIComponent::CloseAllLoadingUIForms() { m_Loading.clear(); }

bool UIComponent::RefocusUIForm(UIFormLogic& uiForm, const std::any& userData) {
    UIGroup* group = uiForm.m_UIGroup;
    // A form that is closing is refused even if its group still lists it, so it can't be raised
    // halfway through its removal.
    if (!group || !group->Find(uiForm) || uiForm.m_Closing) {
        engine::Log::Error("Can not refocus UI form '" + uiForm.Name() + "': it is not open.");
        return false;
    }
    group->RefocusUIForm(uiForm);
    // The refresh precedes OnRefocus so that the callback sees the group already in its new order.
    group->Refresh();
    uiForm.OnRefocus(userData);
    return true;
}

// ---- Queries

UIFormLogic* UIComponent::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups)
        if (UIFormLogic* form = group->GetUIForm(serialId)) return form;
    return nullptr;
}

UIFormLogic* UIComponent::GetUIForm(std::string_view uiFormAssetName) const {
    for (const auto& group : m_Groups)
        if (UIFormLogic* form = group->GetUIForm(uiFormAssetName)) return form;
    return nullptr;
}

std::vector<UIFormLogic*> UIComponent::GetUIForms(std::string_view uiFormAssetName) const {
    std::vector<UIFormLogic*> forms;
    // The name is passed by pointer so that null can mean no filter, as GetAllLoadedUIForms does.
    // Each group appends to the same list.
    for (const auto& group : m_Groups) group->CollectUIForms(&uiFormAssetName, forms);
    return forms;
}

std::vector<UIFormLogic*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> forms;
    for (const auto& group : m_Groups) group->CollectUIForms(nullptr, forms);
    return forms;
}

std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> ids;
    // The map is sorted by serial id and ids only grow, so the result is also in the order the
    // opens were requested.
    for (const auto& [serialId, load] : m_Loading) ids.push_back(serialId);
    return ids;
}

bool UIComponent::IsLoadingUIForm(std::string_view uiFormAssetName) const {
    for (const auto& [serialId, load] : m_Loading)
        if (load.AssetName == uiFormAssetName) return true;
    return false;
}

bool UIComponent::IsValidUIForm(const engine::Ref<UIFormLogic>& uiForm) const {
    const UIFormLogic* form = uiForm.Get();
    // The lookup has to return this very form: one still in OnInit has an id but is in no group
    // yet. An instance closed and opened again passes under its new id, so a caller who cares
    // about one particular opening must compare serial ids too.
    return form && form->SerialId() != 0 && GetUIForm(form->SerialId()) == form;
}

// ---- Frame and shutdown

void UIComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // An index is used because a form's update may add a group, and growth of the vector would
    // invalidate iterators. The size is read again on each turn, so a group added that way is
    // updated in the same pass.
    for (std::size_t g = 0; g < m_Groups.size(); ++g) m_Groups[g]->Update(elapseSeconds, realElapseSeconds);
}

void UIComponent::Shutdown() {
    // The flag goes up first, so that OnClose is told of the shutdown and ReserveUIForm makes no
    // more instances.
    m_IsShutdown = true;
    CloseAllLoadedUIForms();
    // Pending loads are cleared after the forms are closed, which also cancels loads that closing
    // callbacks have started.
    CloseAllLoadingUIForms();
}

}  // namespace appfw

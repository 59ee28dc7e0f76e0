// The component life-cycle state machine (Awake, OnEnable, OnDisable delivery) and the component's
// step-sequence calls.
#include "runtime/engine/scene/Component.h"

#include <cassert>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/Scene.h"

namespace engine {

Component::~Component() {
    // Freed only through the scene's destroy pass, which has taken it out of every list by then.
    assert(m_SequenceCount == 0 && m_ListIndex[0] < 0 && m_ListIndex[1] < 0);
}

Scene& Component::GetScene() const { return m_GameObject->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (m_GameObject) SyncState();
}

void Component::SyncState() {
    // m_Awoken is set before the call, so a SetEnabled inside Awake re-enters SyncState without
    // running Awake twice. A component marked for destruction before its first activation never
    // wakes.
    if (!m_Awoken && !m_Destroying && !m_Dead && m_GameObject->ActiveInHierarchy()) {
        m_Awoken = true;
        Awake();
    }
    // Read again after Awake: it may have disabled the component or deactivated the object.
    const bool live = m_Awoken && m_Enabled && !m_Dead && m_GameObject->ActiveInHierarchy();
    if (live == m_Live) return;
    // Stored before the callbacks so a nested SyncState compares against the new state. If
    // OnEnable calls SetEnabled(false), the nested call finds live false against m_Live true and
    // runs OnDisable; back here m_Live is false, so the check below skips registration.
    m_Live = live;
    Scene& scene = GetScene();
    if (live) {
        OnEnable();
        if (m_Live && !m_Destroying) {
            if (m_Started)
                scene.RegisterUpdates(*this);
            else
                scene.ScheduleStart(*this);
        }
    } else {
        scene.UnregisterUpdates(*this);
        OnDisable();
    }
}

// Leaves m_Live alone, so a live component is still owed its OnDisable, which SyncState delivers
// once m_Dead or a deactivation makes it not live.
void Component::MarkDestroying() {
    if (m_Destroying) return;
    m_Destroying = true;
    Scene& scene = GetScene();
    scene.UnregisterUpdates(*this);
    scene.m_Sequences.StopAll(*this);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!m_GameObject || !m_GameObject->ActiveInHierarchy() || m_Destroying) {
        Log::Error("StartSequence: not started, the object '" + (m_GameObject ? m_GameObject->Name() : std::string()) +
                   "' is inactive or being destroyed");
        return {};
    }
    return SequenceHandle(Id(), GetScene().m_Sequences.Start(*this, std::move(sequence)));
}

bool Component::StopSequence(SequenceHandle handle) {
    // The owner check comes first, so a handle from another component is refused with false and
    // that component's sequence keeps running.
    return handle.m_Owner == Id() && m_GameObject && GetScene().m_Sequences.Stop(handle.m_Sequence);
}

void Component::StopAllSequences() {
    if (m_GameObject) GetScene().m_Sequences.StopAll(*this);
}

bool SequenceHandle::IsRunning() const {
    // The cast is unchecked: it relies on m_Owner holding a component's id, as StartSequence
    // writes it. A null owner reads as not running.
    const auto* owner = static_cast<const Component*>(Object::Find(m_Owner));
    return owner && owner->gameObject().GetScene().m_Sequences.IsRunning(m_Sequence);
}

bool SequenceHandle::Stop() const {
    auto* owner = static_cast<Component*>(Object::Find(m_Owner));
    return owner && owner->StopSequence(*this);
}

}  // namespace engine

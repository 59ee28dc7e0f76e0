// The skin service's reaction animations: the group's template path, the loader's requests and the
// check every minute that releases idle instances.
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/time/Time.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {

// Forwards reaction requests to a loader that exists only while a template source is installed;
// without one, requests and returns come to nothing. Unspawn starts a repeating check once an
// instance lies free, and ReleaseIdleReactions stops it when none is left. A non-null
// m_ReleaseTimerScheduler means the check is running, so it and m_ReleaseTimer change together.
// Replacing the source cancels the check before the old loader goes.
void SkinService::SetReactionSource(ReactionTemplateSource* source) {
    CancelReleaseTimer();
    m_ReactionLoader = source ? std::make_unique<ReactionSpineLoader>(*source) : nullptr;
}

void SkinService::CancelReleaseTimer() {
    // Only on the scheduler that armed it: a handle means nothing to another one.
    if (m_ReleaseTimerScheduler && m_ReleaseTimerScheduler == GameEntryBase::Timer)
        m_ReleaseTimerScheduler->Cancel(m_ReleaseTimer);
    // Cleared even when the scheduler was replaced and nothing was cancelled; otherwise Unspawn
    // would take the check as still running and not start it again.
    m_ReleaseTimerScheduler = nullptr;
    m_ReleaseTimer = {};
}

void SkinService::ReleaseIdleReactions() {
    // Release first, then ask HasFree, so the check that empties the free list also ends the
    // timer.
    if (m_ReactionLoader) m_ReactionLoader->ReleaseIdle(engine::Time::UnscaledTime());
    if (!m_ReactionLoader || !m_ReactionLoader->HasFree()) CancelReleaseTimer();
}

void SkinService::LoadReactionSpine(engine::Transform& tf, int id, int type1, int type2,
                                    ReactionSpineLoader::Callback callback, bool uiPrefab,
                                    std::function<void()> failedCall) {
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(id);
    if (!row) return;
    if (!m_ReactionLoader) {
        QKDebug::Error("SkinService.LoadReactionSpine: no reaction templates are installed; group " + std::to_string(id) +
                       " is not shown.");
        return;
    }
    m_ReactionLoader->Load(GetModelPrefabPath(row->Prefab()), tf, ReactionData{id, type1, type2, uiPrefab},
                           std::move(callback), std::move(failedCall));
}

void SkinService::GetReactionNew(engine::Transform& tf, int id, int type1, int type2, const std::string& path,
                                 ReactionSpineLoader::Callback callback, bool uiPrefab) {
    if (m_ReactionLoader)
        m_ReactionLoader->GetReactionNew(tf, ReactionData{id, type1, type2, uiPrefab}, path, std::move(callback), nullptr);
}

void SkinService::Unspawn(engine::GameObject* item) {
    if (!m_ReactionLoader) return;
    m_ReactionLoader->Unspawn(item);
    // The check every minute runs only while some instance waits free.
    timer::TimerScheduler* scheduler = GameEntryBase::Timer;
    // Tested after the loader's Unspawn, which may have just freed the instance; a check already
    // running is not started twice.
    if (m_ReleaseTimerScheduler || !scheduler || !m_ReactionLoader->HasFree()) return;
    m_ReleaseTimerScheduler = scheduler;
    // The real clock matches the unscaled time that ReleaseIdleReactions passes on.
    m_ReleaseTimer = scheduler->Repeat(ReactionSpineLoader::IdleSeconds, timer::RepeatForever,
                                       [this] { ReleaseIdleReactions(); }, timer::TimerClock::Real, m_TimerOwner);
}

}  // namespace qk::main

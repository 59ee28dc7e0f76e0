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

void SkinService::SetReactionSource(ReactionTemplateSource* source) {
    if (m_ReleaseTimerScheduler && m_ReleaseTimerScheduler == GameEntryBase::Timer)
        m_ReleaseTimerScheduler->Cancel(m_ReleaseTimer);
    m_ReleaseTimerScheduler = nullptr;
    m_ReleaseTimer = {};
    m_ReactionLoader = source ? std::make_unique<ReactionSpineLoader>(*source) : nullptr;
    if (!m_ReactionLoader) return;
    if (timer::TimerScheduler* scheduler = GameEntryBase::Timer) {
        m_ReleaseTimerScheduler = scheduler;
        m_ReleaseTimer = scheduler->Repeat(ReactionSpineLoader::IdleSeconds, timer::RepeatForever,
                                           [this] { ReleaseIdleReactions(); }, timer::TimerClock::Real, m_TimerOwner);
    }
}

void SkinService::ReleaseIdleReactions() {
    if (m_ReactionLoader) m_ReactionLoader->ReleaseIdle(engine::Time::UnscaledTime());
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
    if (m_ReactionLoader) m_ReactionLoader->Unspawn(item);
}

}  // namespace qk::main

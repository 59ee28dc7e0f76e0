// The food circle's fill sequence, placement and bookkeeping of its foods.
#include "game/battle/BuffContainerEntity.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/ShareWait.h"
#include "game/battle/PropsMgr.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

// The battle's loading screen is open or on its way: circles set up behind it fill at once.
bool LoadingScreenUp() {
    appfw::UIComponent* ui = GameEntryBase::UI;
    return ui && (UIExtension::HasUIForm(ui, UIFormId::LoadingForm) || UIExtension::IsLoadingUIForm(ui, UIFormId::LoadingForm));
}

}  // namespace

void BuffContainerEntity::OnEnable() {
    init = false;
    SpawnFood = !LoadingScreenUp();
}

void BuffContainerEntity::RefreshData(engine::Vector3 data) {
    mVector3 = data;
    transform().SetPosition(engine::Vector3(data.x, data.y, 0.0f));
    CloseAllBuff();
    const BattleTuning& tuning = BattleTuning::Instance();
    if (data.z == tuning.FoodContainerSmallRadius) {
        mBuffNumber = tuning.FoodCountOfSmallRadius;
    } else if (data.z == tuning.FoodContainerBigRadius) {
        mBuffNumber = tuning.FoodCountOfBigRadius;
    } else {
        mBuffNumber = 0;
        QKDebug::Error("地图初始化buff数据出现问题，buff圈半径：" + std::to_string(data.z));
    }
    ReserveFoods();
    if (!init) {
        init = true;
        StartSequence(FillSequence());
    } else {
        SpawnFood = false;
    }
}

void BuffContainerEntity::ReserveFoods() {
    const BattleTuning& tuning = BattleTuning::Instance();
    m_CacheFoodInterfaceList.reserve(
        static_cast<std::size_t>(std::max({tuning.FoodCountOfSmallRadius, tuning.FoodCountOfBigRadius, 0})));
}

void BuffContainerEntity::CloseAllBuff() {
    mBuffNumber = 0;
    // The hides call back into OnFoodOrPropAte only for eaten foods; the list is swapped out first so
    // that no call edits it while it is walked.
    std::vector<int> foods;
    foods.swap(m_CacheFoodInterfaceList);
    for (const int id : foods) PropsMgr::Instance().HidePropsEntity(id, nullptr);
    foods.clear();
    m_CacheFoodInterfaceList.swap(foods);
}

void BuffContainerEntity::OnHide() {
    mBuffNumber = 0;
    m_CacheFoodInterfaceList.clear();
}

void BuffContainerEntity::OnFoodOrPropAte(int id, bool removeData) {
    if (!removeData) return;
    if (const auto it = std::find(m_CacheFoodInterfaceList.begin(), m_CacheFoodInterfaceList.end(), id);
        it != m_CacheFoodInterfaceList.end())
        m_CacheFoodInterfaceList.erase(it);
}

engine::Vector2 BuffContainerEntity::GetPos() const {
    const engine::Vector3 centre = transform().Position();
    return engine::Vector2(centre.x, centre.y) + engine::Random::InsideUnitCircle() * mVector3.z;
}

void BuffContainerEntity::GenerateBuff(int id, FoodBirthType type1, BuffType type2, bool skipScale) {
    const engine::Vector2 pos = GetPos();
    if (pos.SqrMagnitude() < 1e-10f) return;
    const engine::Ref<BuffContainerEntity> self(*this);
    const int food = PropsMgr::Instance().AddProps(
        id, type1, type2, engine::Vector3(pos.x, pos.y, 0.0f),
        [self](int entityId, bool removeData) {
            if (BuffContainerEntity* circle = self.Get()) circle->OnFoodOrPropAte(entityId, removeData);
        },
        1.0f, 1, skipScale);
    if (food != 0) m_CacheFoodInterfaceList.push_back(food);
}

engine::Sequence BuffContainerEntity::FillSequence() {
    const float interval = static_cast<float>(BattleTuning::Instance().FoodRefreshInterval);
    for (;;) {
        const bool skip = !SpawnFood;
        SpawnFood = true;
        const int count = mBuffNumber - static_cast<int>(m_CacheFoodInterfaceList.size());
        for (int i = 0; i < count && SpawnFood && static_cast<int>(m_CacheFoodInterfaceList.size()) < mBuffNumber; ++i) {
            GenerateBuff(PlayerService::Instance().GetFoodId(), FoodBirthType::FromMap, BuffType::Food, skip);
            co_await ShareWait::EndOfFrame();
        }
        // The wait adds up frame times rather than comparing clock readings, so the refill falls on the
        // same frame of a seeded battle however long its loading took (float rounding of the clock would
        // not).
        const float wait = interval + engine::Random::Range(-1.0f, 1.0f);
        float waited = 0.0f;
        while (SpawnFood && waited < wait) {
            co_await ShareWait::EndOfFrame();
            waited += engine::Time::DeltaTime();
        }
    }
}

}  // namespace qk::main

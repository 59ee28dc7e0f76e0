// The upgrade row's refresh, hint and the two ways up a level.
#include "game/wardrobe/CultivateItem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <type_traits>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/platform/AdRecords.h"
#include "game/data/GameTables.h"
#include "game/data/SoundExtension.h"
#include "game/data/tables/QKCultivateInfo.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Drives one upgrade row, which shows a power-up's level and raises it either for coins or through
// a reward video. The constructor binds the template's parts and the button handlers, and the
// destructor drops the handlers again. RefreshData decides which of the two buttons is offered.
// Both ways up end alike, with AddBuffId, the effect and then RefreshData, which reads the new
// level back from PlayerService because the row stores no level itself.
constexpr int kPressSound = 201;
// The second argument of AddBuffId, telling a coin upgrade from one earned by video.
constexpr int kCoinUpgrade = 1;
constexpr int kVideoUpgrade = 2;

// Finds a part by its path below the row. GameObject and Transform get branches of their own
// because they are not fetched through GetComponent. A missing path and a missing component both
// log an error and give null, so users of the stored parts check them before use.
template <class T>
T* Child(engine::Transform& row, const char* path) {
    engine::Transform* found = row.Find(path);
    T* part = nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        part = found ? &found->gameObject() : nullptr;
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        part = found;
    } else {
        part = found ? found->gameObject().GetComponent<T>() : nullptr;
    }
    if (!part) QKDebug::Error(std::string("CultivateItem: the row has nothing fit at '") + path + "'.");
    return part;
}

template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* target = part.Get()) target->gameObject().SetActive(shown);
}

// A GameObject is switched directly, while the template above goes through a component's
// gameObject(). A null part is skipped in both.
void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* target = part.Get()) target->SetActive(shown);
}

// A float in general numeric form: 15, 12.5.
std::string GeneralNumber(float value) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, whatever the locale. It adds no
    // terminating zero, hence the string built from the range up to end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void PlayPressSound() {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, kPressSound);
}

}  // namespace

// Id 5 is stored as 6, so both ids work on the same level record; RefreshHint allows for this when
// it picks the text. No level or price is filled in here: that takes a call of RefreshData.
CultivateItem::CultivateItem(engine::Transform& tf, int id, engine::Component& host)
    : ItemRender(tf), mId(id == 5 ? 6 : id), m_Host(&host) {
    mHint_Icon = Child<engine::Image>(tf, "Icon/HintMark");
    HintText = Child<engine::Text>(tf, "Icon/HintNode/Hint");
    mHintNode = Child<engine::GameObject>(tf, "Icon/HintNode");
    mText_Level = Child<engine::Text>(tf, "SliderText");
    mButton_Upgrade = Child<engine::Button>(tf, "GoldBuyBtn");
    mText_GoldNum = Child<engine::Text>(tf, "GoldBuyBtn/BtnLayout/Text_Number");
    mButton_Ad = Child<engine::Button>(tf, "AdBtn");
    mButton_Icon = Child<engine::Button>(tf, "Icon");
    MaxMark = Child<engine::GameObject>(tf, "MaxTip");
    UpMark = Child<engine::GameObject>(tf, "UpGradeMark");
    mProgress = Child<engine::Transform>(tf, "Progress");
    // Looked up without Child, so a row lacking the effect logs nothing and PlayLvUpEffect simply
    // does nothing.
    if (engine::Transform* icon = tf.Find("Icon")) mParticle = icon->gameObject().GetComponentInChildren<engine::ParticleEffect>(true);
    Subscribe(mButton_Icon, m_IconToken, &CultivateItem::OnClickHint);
    Subscribe(mButton_Upgrade, m_GoldToken, &CultivateItem::OnBtnGoldClick);
    Subscribe(mButton_Ad, m_AdToken, &CultivateItem::OnBtnAdClick);
    if (!PlayerService::Instance().GetBuffByPropId(mId))
        QKDebug::Error("CultivateItem: power-up " + std::to_string(mId) + " has no level record; the row stays at 0.");
    tf.gameObject().SetActive(true);
}

// The handlers hold a raw pointer to this object, so they must be gone before it is. A button that
// no longer exists is skipped.
CultivateItem::~CultivateItem() {
    if (engine::Button* button = mButton_Icon.Get()) button->OnClick().Unsubscribe(m_IconToken);
    if (engine::Button* button = mButton_Upgrade.Get()) button->OnClick().Unsubscribe(m_GoldToken);
    if (engine::Button* button = mButton_Ad.Get()) button->OnClick().Unsubscribe(m_AdToken);
}

void CultivateItem::Subscribe(const engine::Ref<engine::Button>& button, engine::SubscriptionToken& token,
                              void (CultivateItem::*handler)()) {
    if (engine::Button* target = button.Get()) token = target->OnClick().Subscribe([this, handler] { (this->*handler)(); });
}

// Read afresh on each call, so a level raised elsewhere is seen too. No record counts as level 0.
int CultivateItem::Level() const {
    const BuffVO* buff = PlayerService::Instance().GetBuffByPropId(mId);
    return buff ? buff->Level : 0;
}

void CultivateItem::RefreshData() {
    const int level = Level();
    if (engine::Text* text = mText_Level.Get()) text->SetText(std::to_string(level) + "/" + std::to_string(MaxLevel));
    if (level < MaxLevel) {
        // Upgrade rows are keyed by the level they lead to: at level 3 the row for 4 holds the
        // price.
        const QKCultivateInfo* info = GameTables::Find<QKCultivateInfo>(level + 1);
        if (!info) QKDebug::Error("CultivateItem: no upgrade row for level " + std::to_string(level + 1) + "; only the video is offered.");
        // Coins are offered only when the row exists, its method is 0 and the balance covers the
        // cost. Otherwise the video button takes the place of the coin button.
        const bool byCoins = info && info->UpdateMethod() == 0 && PropService::Instance().IsEnough(CoinGoods, info->CostCount());
        SetShown(mButton_Upgrade, byCoins);
        SetShown(UpMark, byCoins);
        SetShown(mButton_Ad, !byCoins);
        if (byCoins) {
            if (engine::Text* price = mText_GoldNum.Get()) price->SetText(std::to_string(info->CostCount()));
        }
        SetShown(MaxMark, false);
    } else {
        SetShown(mButton_Upgrade, false);
        SetShown(mButton_Ad, false);
        SetShown(UpMark, false);
        SetShown(MaxMark, true);
    }
    // Pips are only ever lit, never dimmed, and an unchanged level leaves the hint text alone as
    // well.
    if (m_LitCount >= level) return;
    engine::Transform* pips = mProgress.Get();
    const engine::Image* lit = mHint_Icon.Get();
    // Lights just the new pips in the hint mark's colour: with 2 lit and level 4, children 2 and 3
    // are coloured. Levels beyond the child count are skipped.
    for (int i = m_LitCount; i < level; ++i) {
        engine::Transform* pip = pips && i < pips->ChildCount() ? &pips->GetChild(i) : nullptr;
        engine::Image* image = pip ? pip->gameObject().GetComponent<engine::Image>() : nullptr;
        if (image && lit) image->SetColor(lit->GetColor());
    }
    m_LitCount = level;
    RefreshHint();
}

// The text is rebuilt at each showing, since RefreshData may have returned before reaching it.
void CultivateItem::ShowHint(bool show) {
    SetShown(mHintNode, show);
    if (show) RefreshHint();
}

void CultivateItem::RefreshHint() {
    engine::Text* text = HintText.Get();
    const appfw::LocalizationComponent* texts = GameEntryBase::Localization;
    if (!text || !texts) return;
    const int level = Level();
    const QKCultivateInfo* row = level > 0 ? GameTables::Find<QKCultivateInfo>(std::min(level, MaxLevel)) : nullptr;
    const int extra = row ? row->Increase() : 0;
    const QKPropInfo* prop = GameTables::Find<QKPropInfo>(mId);
    // Level 0 has no upgrade row and adds nothing. With a duration of 12 and an increase of 3 the
    // hint says 15.
    const float seconds = static_cast<float>(extra) + (prop ? prop->Duration() : 0.0f);
    // Undoes the constructor's change of id for the text key: 6 gives 5105, while 2 gives 5102.
    const int key = mId == 6 ? 5105 : 5100 + mId;
    text->SetText(texts->GetString(std::to_string(key), GeneralNumber(seconds)));
}

// Toggles by the bubble's own active state, so it stays right when ShowHint was called from
// elsewhere.
void CultivateItem::OnClickHint() {
    const engine::GameObject* bubble = mHintNode.Get();
    ShowHint(!(bubble && bubble->ActiveSelf()));
}

void CultivateItem::OnBtnGoldClick() {
    // A second press in the frame of a purchase is the same tap again: it buys nothing.
    if (m_CoinPressFrame == engine::Time::FrameCount()) return;
    PlayPressSound();
    // The step is the one after the level as it stands now, whatever the row showed at its last refresh.
    const int level = Level();
    const QKCultivateInfo* info = level < MaxLevel ? GameTables::Find<QKCultivateInfo>(level + 1) : nullptr;
    if (!info || info->UpdateMethod() != 0) {
        RefreshData();  // a stale press (the top level, or a video step now): nothing is bought
        return;
    }
    PropService& goods = PropService::Instance();
    // Coins may have been spent since the last refresh, so the balance is checked again; when
    // short, the shop opens and nothing is taken.
    if (!goods.IsEnough(CoinGoods, info->CostCount())) {
        UIManager::ShowShop();
        return;
    }
    // Recorded only for a real purchase, so a press that bought nothing does not block the next
    // one.
    m_CoinPressFrame = engine::Time::FrameCount();
    goods.AddProp(CoinGoods, -info->CostCount());
    PlayerService::Instance().AddBuffId(mId, kCoinUpgrade);
    PlayLvUpEffect();
    RefreshData();
}

// Reopens only an offer that has settled; in any other state the call changes nothing.
void CultivateItem::OpenOffer() {
    if (m_AdOffer.GetState() == RewardAdOffer::State::Settled) m_AdOffer.Open();
}

void CultivateItem::CloseOffer() { m_AdOffer.Close(); }

void CultivateItem::OnBtnAdClick() {
    if (!m_AdOffer.IsOpen()) return;
    PlayPressSound();
    // The level is raised in the callback, not at the press, so the press alone grants nothing.
    m_AdOffer.ShowRewardAd(m_Host, RewardVideo(AdPlacement), [this] {
        PlayerService::Instance().AddBuffId(mId, kVideoUpgrade);
        PlayLvUpEffect();
        RefreshData();
        // Each level is a video of its own: the row takes the next press.
        m_AdOffer.Open();
    });
}

void CultivateItem::PlayLvUpEffect() {
    if (engine::ParticleEffect* particle = mParticle.Get()) particle->Play();
}

}  // namespace qk::main

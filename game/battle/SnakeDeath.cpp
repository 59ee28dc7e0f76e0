// A snake's death: the blink, the coin dropped at the head, and the body sampled and turned into a
// food trail through the roster.
#include "game/battle/SnakeDeath.h"

#include <algorithm>
#include <string>

#include "framework/core/QKDebug.h"
#include "framework/core/ShareWait.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/PropIds.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeBodyChain.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeRules.h"

namespace qk::main {
namespace {

constexpr float PlayerBlinkDelay = 0.25f;  // s the player's snake waits before it blinks
constexpr float BlinkStep = 0.1f;          // s between two blink changes
constexpr int BlinkChanges = 5;            // hidden, shown, hidden, shown, hidden
constexpr float DroppedCoinMaxScale = 2.0f;

}  // namespace

void SnakeDeath::Reserve() { mBodyPos.reserve(static_cast<std::size_t>(SnakeRules::MaxBodySegments)); }

void SnakeDeath::SampleBody(const SnakeBodyChain& body, float scale, bool keepPositions) {
    snakeScale = scale / SnakeRules::BaseScale;
    foodCount = SnakeRules::FoodSamplingLevel(scale);
    if (!keepPositions) return;
    mBodyPos.clear();
    for (int i = body.Count() - 1; i >= 0; --i)
        if (SnakeRules::IsFoodSample(i, foodCount)) mBodyPos.push_back(body.Position(i));
}

engine::Sequence SnakeDeath::Blink(BaseCharacterEntity& snake) {
    if (snake.IsPlayerSnake()) co_await ShareWait::ForSeconds(PlayerBlinkDelay);
    SnakeLooks& looks = snake.m_Looks;
    looks.value = 0.0f;
    for (int change = 0; change < BlinkChanges; ++change) {
        looks.hideValue = change % 2 == 0 ? 0.0f : 1.0f;
        looks.ApplyMaterialValues(snake);
        if (change + 1 < BlinkChanges)
            co_await ShareWait::ForSeconds(BlinkStep);
        else
            co_await ShareWait::EndOfFrame();
    }
    DropCoinAtHead(snake);
    looks.ShowStaticFace(snake, false);
    HideMyBody(snake);
}

void SnakeDeath::DropCoinAtHead(BaseCharacterEntity& snake) {
    const engine::GameObject* head = snake.GetSnakeHead();
    if (!head) QKDebug::Error(">>>>蛇头数据为空");
    const float scale = std::min(snake.M_Scale / SnakeRules::BaseScale, DroppedCoinMaxScale);
    const int coin = head ? PropsMgr::Instance().AddProps(PropIds::Coin, FoodBirthType::FromPlayer, BuffType::Skill,
                                                          head->transform().Position(), nullptr, scale, 1, false)
                          : 0;
    if (coin != 0) return;
    QKDebug::Error(std::string(">>>>头部变成金币出现问题，生成位置是否为空：") + (head ? "False" : "True") +
                   "，报错信息：" + (head ? "the pickup show was refused" : "the snake has no head"));
}

void SnakeDeath::HideMyBody(BaseCharacterEntity& snake) {
    if (!snake.m_Parts) {
        QKDebug::Error(">>>>m_SnakeData或者m_SnakeData.SnakeBodyList数据为空");
        return;
    }
    if (!snake.m_Dead || m_BodyHidden) return;
    m_BodyHidden = true;
    snake.ClearAllBody(true);
    snake.m_Looks.expressionId = 0;
    // A body without samples (it had no segments yet) drops nothing: the trail divides by their count.
    if (!mBodyPos.empty() && FakeAIManager::Instance)
        FakeAIManager::Instance->SnakeTurnToFood(snake.M_Scale, snake.m_Score, foodCount, mBodyPos);
    snake.EatenFoodIds.clear();
    snake.OnBodyTurnedToFood();
}

}  // namespace qk::main

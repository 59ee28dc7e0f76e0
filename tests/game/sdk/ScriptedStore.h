// A store the test answers: handed to the registered platform component in place of the simulated one,
// it keeps every purchase the game asks for until the test pays, cancels or fails it, the answer going
// back the way the native side sends it (the message "OnPurchaseResult").
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/platform/PlatformComponentBase.h"

namespace qk::main::testing {

class ScriptedStore {
public:
    // Installs itself on the registered platform component (which then owns the store it is given).
    ScriptedStore() {
        PlatformComponentBase* platform = GameEntryBase::Platform.Get();
        EXPECT_NE(platform, nullptr) << "no platform component";
        if (platform) platform->SetStore(std::make_unique<Store>(m_Asked));
    }
    ~ScriptedStore() {
        if (PlatformComponentBase* platform = GameEntryBase::Platform.Get()) platform->SetStore(nullptr);
    }
    ScriptedStore(const ScriptedStore&) = delete;
    ScriptedStore& operator=(const ScriptedStore&) = delete;

    // Every product asked for, answered or not, in order.
    const std::vector<std::string>& Asked() const { return *m_Asked; }
    std::size_t Waiting() const { return m_Asked->size() - m_Answered; }

    // Answers the oldest unanswered purchase.
    void Answer(CallBackStatus status) {
        ASSERT_GT(Waiting(), 0u) << "no purchase waits for an answer";
        QKPurchaseData answer((*m_Asked)[m_Answered++], status);
        if (answer.IsPaid()) answer.mOrderId = "scripted-" + std::to_string(m_Answered);
        if (PlatformComponentBase* platform = GameEntryBase::Platform.Get())
            platform->ReceiveNativeMessage("OnPurchaseResult", QKModelBase::Serialization(answer));
    }
    void Pay() { Answer(CallBackStatus::CALL_SUCCESS); }
    void Cancel() { Answer(CallBackStatus::CALL_CANCEL); }
    void Fail() { Answer(CallBackStatus::CALL_FALIED); }

private:
    class Store final : public StoreInterface {
    public:
        explicit Store(std::shared_ptr<std::vector<std::string>> asked) : m_Asked(std::move(asked)) {}
        void Purchase(std::string_view productId) override { m_Asked->emplace_back(productId); }

    private:
        std::shared_ptr<std::vector<std::string>> m_Asked;
    };

    std::shared_ptr<std::vector<std::string>> m_Asked = std::make_shared<std::vector<std::string>>();
    std::size_t m_Answered = 0;
};

}  // namespace qk::main::testing

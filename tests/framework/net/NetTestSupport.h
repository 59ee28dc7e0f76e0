// Shared pieces of the server-client tests: a clock the test moves, a reply handler that records what
// it is handed, reply texts, and a fixture with the whole transport (web service, web-request
// component with the game's agent helpers, timer scheduler, queue, transport) against a loopback server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/QKTimeUtils.h"
#include "framework/net/CommandDelegate.h"
#include "framework/net/CommandService.h"
#include "framework/net/NetData.h"
#include "framework/net/NetService.h"
#include "framework/net/WebRequestAgentHelper.h"
#include "runtime/appfw/webrequest/WebRequestComponent.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "runtime/engine/web/WebService.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/framework/net/LoopbackGameServer.h"

namespace qk::test {

using support::FakeClock;

// Stores each reply's "mData" text as the request's ResponseData, as the game's handler does, and
// records every call.
class RecordingDelegate : public CommandDelegate {
public:
    std::vector<std::string> Executed;  // "<command> <data>"
    std::vector<std::string> Errors;    // "<command> <ErrorCode>"

    void ExecuteCommand(NetData& nd, std::string_view data) override {
        Executed.push_back(nd.Command + " " + std::string(data));
        nd.ResponseData = std::string(data);
    }
    void ErrorCommand(NetData& nd) override { Errors.push_back(nd.Command + " " + std::to_string(nd.ErrorCode)); }
};

// One request's outcome as its callback saw it.
struct Outcome {
    int Calls = 0;
    CallBackStatus Status = CallBackStatus::CALL_INVALID;
    int ErrorCode = 0;
    std::string Response;  // ResponseData when it holds a text
};

// A request whose callback fills `outcome` (which must outlive the request's answer).
inline std::shared_ptr<NetData> TrackedRequest(std::string command, Outcome& outcome, NetData::Payload data = {}) {
    return std::make_shared<NetData>(
        std::move(command), std::move(data),
        [&outcome](CallBackStatus status, NetData& request) {
            ++outcome.Calls;
            outcome.Status = status;
            outcome.ErrorCode = request.ErrorCode;
            if (const auto* text = std::any_cast<std::string>(&request.ResponseData)) outcome.Response = *text;
        },
        false, true, true);
}

// {"responseMsg":{"mCommand":<command>,"mTimestamp":"<index>","mData":<data>}}
inline std::string ReplyText(const NetData& request, const std::string& data) {
    return R"({"responseMsg":{"mCommand":")" + request.Command + R"(","mTimestamp":")" + std::to_string(request.Index) +
           R"(","mData":)" + data + "}}";
}

// The registry with its configuration (base address: the loopback server), a timer scheduler and a
// web-request component of four agents with the game's helper; a queue and a transport wired to each
// other; the recording reply handler installed. Pump runs frames in real time.
class NetStackTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        engine::SetPersistentDataPath(m_Data.Path());
        QKStringDictionary urls;
        urls.Set("OnlineUrl", m_Server.BaseUrl());
        m_Config.SetNetConfigs(std::move(urls));
        for (int i = 0; i < 4; ++i) m_Web.AddWebRequestAgentHelper(std::make_unique<WebRequestAgentHelper>(m_Service));
        GameEntryBase::WebRequest = &m_Web;
        GameEntryBase::Timer = &m_Timers;
        CommandDelegate::Delegate = &m_Delegate;
        m_Queue.SetHttpSender([this](NetData& request) { m_Net.HttpUrl(request); });
        m_Queue.InitData();
        m_Net.UseCommandService(m_Queue);
        m_Net.InitData();
    }
    void TearDown() override {
        engine::SetPersistentDataPath({});
        RegistryTest::TearDown();
    }

    // Frames (main-thread queue, web requests, events, timers on real time) until done() or the
    // deadline; whether done() holds.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + limit;
        auto last = Clock::now();
        while (!done() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            engine::MainThreadQueue::Main().Drain();
            m_Web.Update(dt);
            m_Events.Update();
            m_Timers.Tick(dt, dt);
        }
        return done();
    }

    LogRecorder m_Log;  // failed requests and replies are logged; first, so that it outlives the stack
    LoopbackGameServer m_Server;
    TempFolder m_Data;
    engine::WebService m_Service;
    appfw::WebRequestComponent m_Web{m_Events};
    timer::TimerScheduler m_Timers;
    RecordingDelegate m_Delegate;
    CommandService m_Queue;
    NetService m_Net;
};

}  // namespace qk::test

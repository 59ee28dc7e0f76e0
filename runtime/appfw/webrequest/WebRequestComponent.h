// The framework's web-request component: requests wait in a priority queue until one of the agents
// (each with its own transfer helper) is free; each ends in a queued success or failure event, and a
// transfer that runs past the time-out fails with "Timeout".
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/webrequest/WebRequestAgentHelper.h"

namespace appfw {

// Main thread only. The event component must outlive this one.
class WebRequestComponent {
public:
    static constexpr float DefaultTimeoutSeconds = 30.0f;

    explicit WebRequestComponent(EventComponent& events) : m_Events(events) {}
    ~WebRequestComponent();
    WebRequestComponent(const WebRequestComponent&) = delete;
    WebRequestComponent& operator=(const WebRequestComponent&) = delete;

    // One agent per helper; requests only start once at least one agent exists.
    void AddWebRequestAgentHelper(std::unique_ptr<IWebRequestAgentHelper> helper);

    // Real-time seconds an agent may spend on one request; <= 0 waits for ever.
    void SetTimeout(float seconds) { m_TimeoutSeconds = seconds; }
    float Timeout() const { return m_TimeoutSeconds; }

    // Queues a request and returns its serial id (1, 2, 3, ...). Higher priorities start first, equal
    // ones in the order added. Without post data the helper decides GET or form POST; with it, a POST.
    int AddWebRequest(std::string uri, std::any userData = {}, int priority = 0);
    int AddWebRequest(std::string uri, std::vector<std::uint8_t> postData, std::any userData = {}, int priority = 0);
    int AddWebRequest(std::string uri, WWWFormInfo info, int priority = 0);

    // Drops a waiting or running request without any report; false when the id is unknown.
    bool RemoveWebRequest(int serialId);
    int RemoveAllWebRequests();

    int TotalAgentCount() const { return static_cast<int>(m_Agents.size()); }
    int FreeAgentCount() const;
    int WorkingAgentCount() const { return TotalAgentCount() - FreeAgentCount(); }
    int WaitingTaskCount() const { return static_cast<int>(m_Waiting.size()); }

    // Once per frame with the real (unscaled) delta: time-outs, helper updates, new starts.
    void Update(float realDeltaSeconds);

private:
    struct Task {
        int SerialId = 0;
        int Priority = 0;
        std::string Uri;
        std::optional<std::vector<std::uint8_t>> PostData;
        WWWFormInfo Info;
    };
    struct Agent {
        std::unique_ptr<IWebRequestAgentHelper> Helper;
        std::optional<Task> Running;
        float Elapsed = 0.0f;
    };

    int Enqueue(Task task);
    void StartWaiting();
    void Finish(Agent& agent, std::optional<std::vector<std::uint8_t>> bytes, std::string error);

    EventComponent& m_Events;
    std::vector<std::unique_ptr<Agent>> m_Agents;  // stable addresses: helpers' handlers point at them
    std::vector<Task> m_Waiting;                   // sorted: priority high to low, then by serial id
    int m_LastSerialId = 0;
    float m_TimeoutSeconds = DefaultTimeoutSeconds;
};

}  // namespace appfw

// Agents, the waiting queue and the reports of the web-request component.
#include "runtime/appfw/webrequest/WebRequestComponent.h"

#include <algorithm>

#include "runtime/appfw/webrequest/WebRequestEvents.h"

namespace appfw {

// Moves requests from a sorted waiting list to agents and turns their results into success or
// failure events. Update first ages and polls the busy agents, then hands waiting tasks to free
// ones; a helper's report comes back through its handlers into Finish. An agent is busy exactly
// while its Running holds a task, and a report that finds it empty is dropped. Removal and
// destruction reset the helpers, so they end transfers without an event.
WebRequestComponent::~WebRequestComponent() {
    for (auto& agent : m_Agents) agent->Helper->Reset();
}

void WebRequestComponent::AddWebRequestAgentHelper(std::unique_ptr<IWebRequestAgentHelper> helper) {
    auto agent = std::make_unique<Agent>();
    Agent* self = agent.get();
    helper->SetHandlers([this, self](std::vector<std::uint8_t> bytes) { Finish(*self, std::move(bytes), {}); },
                        [this, self](std::string error) { Finish(*self, std::nullopt, std::move(error)); });
    agent->Helper = std::move(helper);
    m_Agents.push_back(std::move(agent));
}

int WebRequestComponent::AddWebRequest(std::string uri, std::any userData, int priority) {
    Task task;
    task.Priority = priority;
    task.Uri = std::move(uri);
    task.Info.UserData = std::move(userData);
    return Enqueue(std::move(task));
}

int WebRequestComponent::AddWebRequest(std::string uri, std::vector<std::uint8_t> postData, std::any userData,
                                       int priority) {
    Task task;
    task.Priority = priority;
    task.Uri = std::move(uri);
    // Even an empty vector sets the optional, and StartWaiting tests that and not the size, so the
    // request still goes out as one with post data.
    task.PostData = std::move(postData);
    task.Info.UserData = std::move(userData);
    return Enqueue(std::move(task));
}

int WebRequestComponent::AddWebRequest(std::string uri, WWWFormInfo info, int priority) {
    Task task;
    task.Priority = priority;
    task.Uri = std::move(uri);
    task.Info = std::move(info);
    return Enqueue(std::move(task));
}

int WebRequestComponent::Enqueue(Task task) {
    task.SerialId = ++m_LastSerialId;
    // Inserting before the first lower priority keeps equal ones in order of arrival: a new 3 in
    // [5, 3, 3, 0] lands just before the 0. With no lower one it goes to the end.
    const auto at = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                                 [&](const Task& waiting) { return waiting.Priority < task.Priority; });
    const int serialId = task.SerialId;
    m_Waiting.insert(at, std::move(task));
    return serialId;
}

bool WebRequestComponent::RemoveWebRequest(int serialId) {
    for (auto& agent : m_Agents) {
        if (agent->Running && agent->Running->SerialId == serialId) {
            agent->Helper->Reset();
            // The agent is free from here on, but takes its next task only in StartWaiting at the
            // end of an update.
            agent->Running.reset();
            return true;
        }
    }
    return std::erase_if(m_Waiting, [serialId](const Task& t) { return t.SerialId == serialId; }) > 0;
}

int WebRequestComponent::RemoveAllWebRequests() {
    int count = static_cast<int>(m_Waiting.size());
    m_Waiting.clear();
    for (auto& agent : m_Agents) {
        if (!agent->Running) continue;
        agent->Helper->Reset();
        agent->Running.reset();
        ++count;
    }
    return count;
}

int WebRequestComponent::FreeAgentCount() const {
    return static_cast<int>(std::count_if(m_Agents.begin(), m_Agents.end(),
                                          [](const auto& agent) { return !agent->Running; }));
}

void WebRequestComponent::Update(float realDeltaSeconds) {
    for (auto& agent : m_Agents) {
        if (!agent->Running) continue;
        agent->Elapsed += realDeltaSeconds;
        // Checked before the helper is polled, so a transfer that passes the limit in this frame
        // fails even if its reply has just arrived. Reaching the limit exactly is not yet a
        // time-out.
        if (m_TimeoutSeconds > 0.0f && agent->Elapsed > m_TimeoutSeconds) {
            agent->Helper->Reset();
            Finish(*agent, std::nullopt, "Timeout");
            continue;
        }
        agent->Helper->Update();
    }
    // Runs after the polling, so an agent freed in this frame can take a new task in the same
    // update.
    StartWaiting();
}

void WebRequestComponent::StartWaiting() {
    for (auto& agent : m_Agents) {
        if (m_Waiting.empty()) return;
        if (agent->Running) continue;
        agent->Running = std::move(m_Waiting.front());
        m_Waiting.erase(m_Waiting.begin());
        agent->Elapsed = 0.0f;
        const Task& task = *agent->Running;
        // Fired before the helper gets the request, so the start is queued ahead of the outcome.
        // The event gets copies, since the task still needs its address and user data.
        m_Events.Fire(this, WebRequestStartEventArgs::Create(task.SerialId, task.Uri, task.Info.UserData));
        if (task.PostData) agent->Helper->Request(task.Uri, *task.PostData, task.Info);
        else agent->Helper->Request(task.Uri, task.Info);
    }
}

void WebRequestComponent::Finish(Agent& agent, std::optional<std::vector<std::uint8_t>> bytes, std::string error) {
    if (!agent.Running) return;  // a late report after a removal or a time-out
    // Taking the task out and freeing the agent first means a second report for the same task
    // stops at the check above.
    Task task = std::move(*agent.Running);
    agent.Running.reset();
    // The optional alone decides the outcome: an empty body is still a success.
    if (bytes) {
        m_Events.Fire(this, WebRequestSuccessEventArgs::Create(task.SerialId, std::move(task.Uri), std::move(*bytes),
                                                               std::move(task.Info.UserData)));
    } else {
        m_Events.Fire(this, WebRequestFailureEventArgs::Create(task.SerialId, std::move(task.Uri), std::move(error),
                                                               std::move(task.Info.UserData)));
    }
}

}  // namespace appfw

// Engine-backed agent helpers: one engine request at a time, polled from the agent's update.
#include "runtime/appfw/webrequest/WebRequestAgentHelper.h"

#include <string_view>

#include "runtime/engine/web/WebRequest.h"
#include "runtime/engine/web/WebService.h"

namespace appfw {

// Runs one transfer at a time through the web service and turns its end into a single complete or
// error report. A subclass builds the engine request and passes it to Send, which keeps the
// handle; Update polls that handle, and Reset releases it without a report.
EngineWebRequestAgentHelper::~EngineWebRequestAgentHelper() { Reset(); }

void EngineWebRequestAgentHelper::Send(engine::WebRequest request) {
    Reset();
    m_Current = m_Service.Send(std::move(request));
}

void EngineWebRequestAgentHelper::Update() {
    if (m_Current.IsNone() || !m_Service.IsDone(m_Current)) return;
    const engine::WebResponse* response = m_Service.GetResponse(m_Current);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!response) error = "Request lost";
    else if (!response->IsSuccess()) error = response->ErrorText;
    else error = RefuseReply(*response);
    const bool ok = response && response->IsSuccess() && error.empty();
    // Copied out now because the response belongs to the request that Reset releases.
    if (ok) bytes = response->Body;
    Reset();  // before reporting: the handler may start the next request on this helper
    if (ok) ReportComplete(std::move(bytes));
    else ReportError(std::move(error));
}

void EngineWebRequestAgentHelper::Reset() {
    // An empty handle marks the idle state, so repeated resets release a request only once.
    if (m_Current.IsNone()) return;
    m_Service.Release(m_Current);
    m_Current = {};
}

void DefaultWebRequestAgentHelper::Request(const std::string& uri, const WWWFormInfo& info) {
    Send(info.Form ? engine::WebRequest::PostForm(uri, *info.Form) : engine::WebRequest::Get(uri));
}

void DefaultWebRequestAgentHelper::Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                                           const WWWFormInfo&) {
    // The explicit size keeps zero bytes inside the data from ending the body early.
    const std::string_view body(reinterpret_cast<const char*>(postData.data()), postData.size());
    Send(engine::WebRequest::Post(uri, body, "application/octet-stream"));
}

}  // namespace appfw

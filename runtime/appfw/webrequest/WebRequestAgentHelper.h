// The pluggable transfer behind one web-request agent: the component hands it one request at a time
// and it reports, from its per-frame update, either the downloaded bytes or an error text.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/engine/web/WebForm.h"
#include "runtime/engine/web/WebRequestHandle.h"

namespace engine {
class WebService;
struct WebRequest;
struct WebResponse;
}  // namespace engine

namespace appfw {

// What a request carries besides its address and post data: an optional form and the caller's user
// data, handed to the helper unchanged.
struct WWWFormInfo {
    std::optional<std::vector<engine::WebFormField>> Form;
    std::any UserData;
};

class IWebRequestAgentHelper {
public:
    using CompleteHandler = std::function<void(std::vector<std::uint8_t> bytes)>;
    using ErrorHandler = std::function<void(std::string errorMessage)>;

    virtual ~IWebRequestAgentHelper() = default;

    // Set by the owning agent before any request. A helper reports at most once per request.
    void SetHandlers(CompleteHandler onComplete, ErrorHandler onError) {
        m_OnComplete = std::move(onComplete);
        m_OnError = std::move(onError);
    }

    // A request without post data, and one with.
    virtual void Request(const std::string& uri, const WWWFormInfo& info) = 0;
    virtual void Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                         const WWWFormInfo& info) = 0;
    // Once per frame while a request runs: reports its end through the handlers.
    virtual void Update() = 0;
    // Drops the current request (if any) without reporting it.
    virtual void Reset() = 0;

protected:
    bool HasHandlers() const { return m_OnComplete && m_OnError; }
    void ReportComplete(std::vector<std::uint8_t> bytes) { m_OnComplete(std::move(bytes)); }
    void ReportError(std::string errorMessage) { m_OnError(std::move(errorMessage)); }

private:
    CompleteHandler m_OnComplete;
    ErrorHandler m_OnError;
};

// A helper whose transfers go through the engine's web service; subclasses decide how a request is
// built (method, headers, body). The service must outlive the helper.
class EngineWebRequestAgentHelper : public IWebRequestAgentHelper {
public:
    explicit EngineWebRequestAgentHelper(engine::WebService& service) : m_Service(service) {}
    ~EngineWebRequestAgentHelper() override;

    void Update() override;
    void Reset() override;

protected:
    // Starts the transfer, replacing any current one.
    void Send(engine::WebRequest request);
    // The error text for a reply the engine counts as whole (a status below 400) that this helper
    // still refuses; empty accepts it. The base accepts every such reply.
    virtual std::string RefuseReply(const engine::WebResponse& response) const { return {}; }

private:
    engine::WebService& m_Service;
    engine::WebRequestHandle m_Current;
};

// The plain helper: GET without post data (a POST of the form when the info holds one), and a POST of
// the raw post data otherwise.
class DefaultWebRequestAgentHelper final : public EngineWebRequestAgentHelper {
public:
    using EngineWebRequestAgentHelper::EngineWebRequestAgentHelper;

    void Request(const std::string& uri, const WWWFormInfo& info) override;
    void Request(const std::string& uri, const std::vector<std::uint8_t>& postData,
                 const WWWFormInfo& info) override;
};

}  // namespace appfw

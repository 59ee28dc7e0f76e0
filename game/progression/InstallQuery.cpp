// The install query's address, its request and the strict reading of its reply.
#include "game/progression/InstallQuery.h"

#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "runtime/appfw/json/Json.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/web/WebAddress.h"
#include "runtime/engine/web/WebService.h"

namespace qk::main {
namespace {

// Asks the configured service with one GET whether a player has the promoted app, and sorts the
// answer into three outcomes. Send gets its address through QueryUrl and its transport through
// QueryService, and gives up before sending if either is absent. The completion callback passes a
// successful body to ReadReply and hands the caller a Result that owns its text. The service
// override and the timeout are process-wide statics shared by every query until a reset restores
// them.
engine::WebService* QueryService() {
    if (InstallQuery::WebServiceOverride) return InstallQuery::WebServiceOverride;
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->Web() : nullptr;
}

// The override is a raw pointer, so a reset drops it before a later query could reach a service
// its owner has destroyed.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "InstallQuery",
                                                 [] {
                                                     InstallQuery::WebServiceOverride = nullptr;
                                                     InstallQuery::TimeoutSeconds = 5.0;
                                                 });

}  // namespace

std::string InstallQuery::ConfiguredAddress() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config ? config->CustomStr(AddressKey) : std::string();
}

std::optional<std::string> InstallQuery::QueryUrl(std::string_view base, std::string_view userId) {
    // No address means the query is switched off, so this case stays silent, while a refused
    // address is logged.
    if (base.empty()) return std::nullopt;
    // The reply decides a reward: it must come over verified TLS (or from a loopback test server).
    if (!engine::IsTrustedAddress(base)) {
        QKDebug::Error("The install query's address must be https (custom value \"" + std::string(AddressKey) +
                       "\"): " + std::string(base));
        return std::nullopt;
    }
    // Path begins with a slash, so all trailing ones go: a base ending in "//" still gets a single
    // slash before "dl".
    std::string_view host = base;
    while (host.ends_with('/')) host.remove_suffix(1);
    return std::string(host) + std::string(Path) + engine::PercentEncode(userId);
}

std::optional<NetDownLoadAppData> InstallQuery::ReadReply(std::string_view body) {
    const appfw::JsonParseResult parsed = appfw::ParseJson(body);
    if (!parsed.ok || !parsed.value.is_object()) return std::nullopt;
    const appfw::JsonValue& value = parsed.value;
    const auto code = value.find("code");
    const auto msg = value.find("msg");
    const auto install = value.find("install");
    // Each end() test stands before the dereference of the same iterator. A code of 0.0 or "0" is
    // refused, as neither is a JSON integer.
    if (code == value.end() || !code->is_number_integer() || install == value.end() || !install->is_boolean() ||
        msg == value.end() || !msg->is_string())
        return std::nullopt;
    // Read in 64 bits so that the range test precedes the narrowing: 4294967296 cut to 32 bits
    // would become 0, the success code.
    const auto number = code->get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    NetDownLoadAppData reply;
    reply.code = static_cast<int>(number);
    reply.msg = msg->get<std::string>();
    reply.install = install->get<bool>();
    return reply;
}

bool InstallQuery::Send(std::string_view userId, std::function<void(const Result&)> done) {
    const std::optional<std::string> url = QueryUrl(ConfiguredAddress(), userId);
    engine::WebService* service = QueryService();
    if (!url || !service) return false;
    engine::WebRequest request = engine::WebRequest::Get(*url);
    request.TimeoutSeconds = TimeoutSeconds;
    request.MaxResponseBytes = MaxReplyBytes;
    // QueryUrl has checked this address only, so a redirect to another one is not followed.
    request.MaxRedirects = 0;
    service->Send(std::move(request), [service, done = std::move(done)](engine::WebRequestHandle handle,
                                                                        const engine::WebResponse& response) {
        Result result;
        if (!response.IsSuccess()) {
            QKDebug::Log("获取下载结果出现错误：" + response.ErrorText);
            result.text = response.ErrorText;
        } else {
            result.text = std::string(response.BodyText());
            QKDebug::Log("获得下载结果：" + result.text);
            const std::optional<NetDownLoadAppData> reply = ReadReply(result.text);
            if (!reply) {
                QKDebug::Error("下载内容转换失败");
            } else if (reply->IsInstalled()) {
                result.outcome = Outcome::Installed;
            } else {
                QKDebug::Log("未下载-----------1");
                result.outcome = Outcome::NotInstalled;
            }
        }
        // The result holds its own copy of the text, so done can still read it after the handle is
        // released.
        service->Release(handle);
        if (done) done(result);
    });
    return true;
}

}  // namespace qk::main

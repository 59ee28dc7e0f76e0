// The loopback game server: protocol decoding and encoding with the framework's own compression, and
// the scripted misbehaviours.
#include "tests/framework/net/LoopbackGameServer.h"

#include <chrono>
#include <cstdlib>

#include "runtime/appfw/compression/TextCompression.h"
#include "runtime/appfw/json/Json.h"

namespace qk::test {
namespace {

// Answers HTTP on the loopback interface from a thread of its own, decoding posted envelopes and
// building replies that are right or broken on request. A POST reaches HandleAction, which records
// the request, looks up the command's behaviour and echoes the envelope's data; a GET reaches
// HandlePage, which counts the hit and takes the next scripted status. The scripts, records and
// counts are shared between the test's thread and the handlers, so they are touched only under
// m_Mutex. A handler reads its script when the request arrives, so a test has to set it before
// sending.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%xx" to its byte; everything else as it is ('+' included: the engine escapes a blank as "%20").
bool FormUnescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Two characters must follow the '%': for "%4" the index is 0 and the size 2, so 0 + 2 >=
        // 2 rejects the text instead of reading past its end.
        if (i + 2 >= text.size()) return false;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return false;
        // "%3d" gives 3 * 16 + 13 = 61, which is '='.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

}  // namespace

LoopbackGameServer::LoopbackGameServer() {
    // Keeps HTTP clients that honour no_proxy from sending loopback requests to a configured
    // proxy. The 1 overwrites an existing value, and the setting stays for the whole process.
    setenv("no_proxy", "127.0.0.1", 1);
    // The group captures the command without its suffix: "/login.action" gives "login".
    m_Server.Post(R"(/([^/]+)\.action)",
                  [this](const httplib::Request& q, httplib::Response& r) { HandleAction(q, r); });
    m_Server.Get(R"(/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) { HandlePage(q, r); });
    m_Server.set_keep_alive_max_count(1);  // pooled connections would hold up the server's stop
    // Binding before the thread starts means the port is already known when the constructor
    // returns, so BaseUrl can be used at once.
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until the server is stopped, hence the thread. The wait that
    // follows keeps a test from using or stopping a server that is not running yet.
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackGameServer::~LoopbackGameServer() {
    // Stopping comes first because it is what lets listen_after_bind return; a join before it
    // would wait forever.
    m_Server.stop();
    m_Thread.join();
}

std::string LoopbackGameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

void LoopbackGameServer::SetBehaviour(const std::string& command, ServerBehaviour behaviour) {
    std::lock_guard lock(m_Mutex);
    m_Behaviours[command] = behaviour;
}

void LoopbackGameServer::SetPage(const std::string& page, std::vector<int> statuses) {
    std::lock_guard lock(m_Mutex);
    // Replaces what is left of an earlier script but keeps the page's hit count. An empty list
    // makes the page answer 404.
    m_Pages[page] = std::deque<int>(statuses.begin(), statuses.end());
}

std::vector<ReceivedRequest> LoopbackGameServer::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

int LoopbackGameServer::PageHits(const std::string& page) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_PageHits.find(page);
    return it == m_PageHits.end() ? 0 : it->second;
}

std::string LoopbackGameServer::DecodeBody(const std::string& body) {
    constexpr std::string_view Field = "requestMsg=";
    std::string plain;
    // The text is unescaped before the field name is looked for, because the '=' may itself arrive
    // escaped, as in "requestMsg%3d".
    if (!FormUnescape(body, plain) || plain.compare(0, Field.size(), Field) != 0) return {};
    appfw::BytesResult envelope = appfw::DecompressText(std::string_view(plain).substr(Field.size()));
    return envelope ? envelope.bytes : std::string();
}

std::string LoopbackGameServer::EncodeReply(const std::string& text) { return appfw::CompressText(text).bytes; }

void LoopbackGameServer::HandleAction(const httplib::Request& request, httplib::Response& response) {
    ReceivedRequest received;
    received.Command = request.matches[1];
    received.Body = request.body;
    received.ContentType = request.get_header_value("Content-Type");
    received.LibEncoding = request.get_header_value("lib-encoding");
    received.Envelope = DecodeBody(request.body);
    ServerBehaviour behaviour = ServerBehaviour::Answer;
    {
        std::lock_guard lock(m_Mutex);
        // Recorded before the envelope is checked, so a request that gets a 400 still shows up in
        // Requests().
        m_Requests.push_back(received);
        if (const auto it = m_Behaviours.find(received.Command); it != m_Behaviours.end()) behaviour = it->second;
    }
    const appfw::JsonParseResult envelope = appfw::ParseJson(received.Envelope);
    if (!envelope.ok || !envelope.value.is_object()) {
        response.status = 400;
        return;
    }
    const appfw::JsonValue& message = envelope.value;
    appfw::OrderedJson inner;
    inner["mCommand"] = message.value("mCommand", "");
    inner["mTimestamp"] = message.value("mTimestamp", "");
    // The added digit makes the text differ whatever it was: "12" becomes "120".
    if (behaviour == ServerBehaviour::WrongSequence) inner["mTimestamp"] = inner["mTimestamp"].get<std::string>() + "0";
    inner["mData"]["mError"] = behaviour == ServerBehaviour::ServerError ? 7 : 0;
    inner["mData"]["mEcho"] = message.contains("mData") ? message["mData"] : appfw::JsonValue();
    appfw::OrderedJson whole;
    whole["responseMsg"] = inner;
    const std::string replyJson = appfw::ToJsonText(behaviour == ServerBehaviour::AnswerInner ? inner : whole);

    switch (behaviour) {
        case ServerBehaviour::EmptyBody: return;
        case ServerBehaviour::NotBase64: response.set_content("%% not base64 %%", "text/plain"); return;
        case ServerBehaviour::NotGZip: response.set_content("bm90IGd6aXA=", "text/plain"); return;
        case ServerBehaviour::NotJson: response.set_content(EncodeReply("{not json"), "text/plain"); return;
        case ServerBehaviour::HttpError: response.status = 500; return;
        // The body is a correct reply, so only the status can tell the client that this is a
        // failure.
        case ServerBehaviour::NotFollowed:
            response.status = 300;
            response.set_content(EncodeReply(replyJson), "text/plain");
            return;
        case ServerBehaviour::CloseConnection:
            // Announces 1000 bytes and delivers 7, so the client has a status and headers before
            // the reply breaks off.
            response.set_content_provider(1000, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                return false;  // abandons the reply: the connection closes short of its length
            });
            return;
        default: response.set_content(EncodeReply(replyJson), "text/plain"); return;
    }
}

void LoopbackGameServer::HandlePage(const httplib::Request& request, httplib::Response& response) {
    const std::string page = request.matches[1];
    int status = 404;
    {
        std::lock_guard lock(m_Mutex);
        ++m_PageHits[page];
        if (auto it = m_Pages.find(page); it != m_Pages.end() && !it->second.empty()) {
            status = it->second.front();
            // The last status is never removed: {500, 200} answers 500, then 200 for each later
            // hit.
            if (it->second.size() > 1) it->second.pop_front();
        }
    }
    response.status = status;
    response.set_content(status >= 200 && status < 300 ? "page" : "error", "text/plain");
}

}  // namespace qk::test

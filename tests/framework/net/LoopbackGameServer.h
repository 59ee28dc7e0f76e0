// A game server on the loopback interface for the transport tests: it speaks the server protocol
// (POST "<command>.action", form body "requestMsg=" + Base64(GZip(JSON)), replies in the same text
// form) and misbehaves on purpose per command; beside it plain pages for the connectivity probe.
#pragma once

#include <httplib.h>

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qk::test {

// What the server does with a request for one command.
enum class ServerBehaviour {
    Answer,           // {"responseMsg":{"mCommand","mTimestamp","mData":{"mError":0,"mEcho":<request mData>}}}
    AnswerInner,      // the same without the enclosing {"responseMsg": ...}
    ServerError,      // the reply carries "mError": 7
    EmptyBody,        // 200 with no body
    NotBase64,        // 200 with text that is not Base64
    NotGZip,          // Base64 of bytes that are not GZip
    NotJson,          // Base64(GZip) of text that is not JSON
    WrongSequence,    // the reply names another sequence number
    CloseConnection,  // the connection closes in the middle of the reply
    HttpError,        // status 500
    NotFollowed,      // status 300 with a body and nowhere to go
};

// One request as the server saw it.
struct ReceivedRequest {
    std::string Command;      // from the address
    std::string Body;         // on the wire, still form-escaped
    std::string ContentType;
    std::string LibEncoding;  // the "lib-encoding" header, empty when absent
    std::string Envelope;     // the decoded JSON text, empty when the body did not decode
};

// Binds 127.0.0.1 on a free port and serves on its own thread until destroyed. Every member may be
// called from the test's thread while the server runs.
class LoopbackGameServer {
public:
    LoopbackGameServer();
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    // "http://127.0.0.1:<port>/", the base address requests are sent to.
    std::string BaseUrl() const;

    // Commands without a behaviour are answered.
    void SetBehaviour(const std::string& command, ServerBehaviour behaviour);
    // A GET of "/<page>" answers these statuses in turn (the last one again once they run out), each
    // with the body "page" (a 2xx) or "error" (others).
    void SetPage(const std::string& page, std::vector<int> statuses);

    std::vector<ReceivedRequest> Requests() const;
    int PageHits(const std::string& page) const;

    // The server's own decoding of a request body: form-unescaped, "requestMsg=" removed, Base64 and
    // GZip undone. Empty when any step fails.
    static std::string DecodeBody(const std::string& body);
    // The reply text form: Base64(GZip(text)).
    static std::string EncodeReply(const std::string& text);

private:
    void HandleAction(const httplib::Request& request, httplib::Response& response);
    void HandlePage(const httplib::Request& request, httplib::Response& response);

    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Mutex;
    std::map<std::string, ServerBehaviour> m_Behaviours;
    std::map<std::string, std::deque<int>> m_Pages;
    std::map<std::string, int> m_PageHits;
    std::vector<ReceivedRequest> m_Requests;
};

}  // namespace qk::test

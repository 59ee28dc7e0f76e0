// The web-request component's reports, fired queued on the event component: a start when an agent
// takes the request, then exactly one success (the downloaded bytes) or one failure (the error text).
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/appfw/event/GameEventArgs.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace appfw {

// The fields every report carries.
class WebRequestEventArgsBase : public GameEventArgs {
public:
    int SerialId = 0;
    std::string WebRequestUri;
    std::any UserData;

    // Returns the fields to their initial values, so a reused object carries nothing over from an
    // earlier report. Resetting the any also lets go of the caller's data.
    void Clear() override {
        SerialId = 0;
        WebRequestUri.clear();
        UserData.reset();
    }

protected:
    // Takes an object from the pool and fills the shared fields; a subclass's Create then adds its
    // own. T has to derive from this class, as the fields are set through it.
    template <class T>
    static T* Make(int serialId, std::string uri, std::any userData) {
        T* e = ReferencePool::Acquire<T>();
        e->SerialId = serialId;
        e->WebRequestUri = std::move(uri);
        e->UserData = std::move(userData);
        return e;
    }
};

class WebRequestStartEventArgs final : public WebRequestEventArgsBase {
public:
    // The constant gives the id without an instance, while Id() gives the same value through a
    // base pointer.
    static constexpr int EventId = FrameworkEventId::WebRequestStart;
    int Id() const override { return EventId; }

    static WebRequestStartEventArgs* Create(int serialId, std::string uri, std::any userData) {
        return Make<WebRequestStartEventArgs>(serialId, std::move(uri), std::move(userData));
    }
};

class WebRequestSuccessEventArgs final : public WebRequestEventArgsBase {
public:
    static constexpr int EventId = FrameworkEventId::WebRequestSuccess;
    int Id() const override { return EventId; }

    // The reference points into the event and its content lasts only until Clear, so a handler
    // that needs the bytes for longer has to copy them.
    const std::vector<std::uint8_t>& GetWebResponseBytes() const { return m_Bytes; }

    static WebRequestSuccessEventArgs* Create(int serialId, std::string uri, std::vector<std::uint8_t> bytes,
                                              std::any userData) {
        auto* e = Make<WebRequestSuccessEventArgs>(serialId, std::move(uri), std::move(userData));
        e->m_Bytes = std::move(bytes);
        return e;
    }
    // The base part must be cleared here as well, because this override replaces it; without that
    // call the old serial id, address and user data would remain.
    void Clear() override {
        WebRequestEventArgsBase::Clear();
        m_Bytes.clear();
    }

private:
    std::vector<std::uint8_t> m_Bytes;
};

class WebRequestFailureEventArgs final : public WebRequestEventArgsBase {
public:
    static constexpr int EventId = FrameworkEventId::WebRequestFailure;
    int Id() const override { return EventId; }

    std::string ErrorMessage;

    // The address and the error text are both strings, so swapping them would still compile; the
    // address comes first.
    static WebRequestFailureEventArgs* Create(int serialId, std::string uri, std::string errorMessage,
                                              std::any userData) {
        auto* e = Make<WebRequestFailureEventArgs>(serialId, std::move(uri), std::move(userData));
        e->ErrorMessage = std::move(errorMessage);
        return e;
    }
    void Clear() override {
        WebRequestEventArgsBase::Clear();
        ErrorMessage.clear();
    }
};

}  // namespace appfw

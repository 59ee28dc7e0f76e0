// The registry of Java stand-ins and the dispatch of bridge calls to them.
// Registrations are few and calls rare (one per SDK request), so plain vectors searched linearly serve.
#include "runtime/engine/device/JavaClass.h"

#include <algorithm>
#include <cassert>
#include <set>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

struct Registered {
    std::uint64_t Token;
    std::string ClassName;
    JavaStandIn StandIn;
};

struct Registry {
    std::vector<Registered> StandIns;  // in registration order; the last match answers
    // Raised before each use, so the first token handed out is 1 and 0 stays free to mean a
    // registration that holds nothing.
    std::uint64_t LastToken = 0;
    std::set<std::string, std::less<>> LoggedClasses;  // classes already reported as without stand-in
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

JavaType TypeOfAnswer(const JavaResult& answer) {
    // Indexed by the variant's position, so the order must follow the alternatives of JavaResult:
    // an std::int64_t answer has index 3 and gives Long. Throwable has no entry because an answer
    // cannot hold one.
    constexpr JavaType kTypes[] = {JavaType::Void, JavaType::Boolean, JavaType::Int,
                                   JavaType::Long, JavaType::Float,   JavaType::String};
    return kTypes[answer.index()];
}

}  // namespace

JavaStandInRegistration& JavaStandInRegistration::operator=(JavaStandInRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        m_Token = std::exchange(other.m_Token, 0);
    }
    return *this;
}

void JavaStandInRegistration::Reset() {
    // The token is zeroed as it is handed over, so a second Reset, or the destructor after one,
    // does nothing.
    if (m_Token != 0) JavaBridge::Unregister(std::exchange(m_Token, 0));
}

JavaStandInRegistration JavaBridge::Register(std::string className, JavaStandIn standIn) {
    assert(standIn);
    Registry& registry = TheRegistry();
    const std::uint64_t token = ++registry.LastToken;
    registry.StandIns.push_back({token, std::move(className), std::move(standIn)});
    return JavaStandInRegistration(token);
}

void JavaBridge::Unregister(std::uint64_t token) {
    // Matched by token, not class name: other registrations for the same class stay, in their
    // order.
    std::erase_if(TheRegistry().StandIns, [token](const Registered& r) { return r.Token == token; });
}

JavaResult JavaBridge::Dispatch(const JavaCall& call) {
    Registry& registry = TheRegistry();
    // Searched from the back: with tokens 1 and 2 on one class, 2 answers until it is
    // unregistered, then 1 does.
    const auto found = std::find_if(registry.StandIns.rbegin(), registry.StandIns.rend(),
                                    [&](const Registered& r) { return r.ClassName == call.ClassName; });
    if (found != registry.StandIns.rend()) {
        // A copy: the stand-in may register or unregister stand-ins while it answers.
        const JavaStandIn standIn = found->StandIn;
        return standIn(call);
    }
    if (registry.LoggedClasses.find(call.ClassName) == registry.LoggedClasses.end()) {
        registry.LoggedClasses.emplace(call.ClassName);
        Log::Info("no Java on this platform: calls on " + std::string(call.ClassName) +
                  " do nothing and answer defaults (first call: " + std::string(call.Method) + ")");
    }
    return {};
}

void JavaBridge::ForgetReportedClasses() { TheRegistry().LoggedClasses.clear(); }

std::string_view JavaBridge::TypeName(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Boolean: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::Long: return "long";
        case JavaType::Float: return "float";
        case JavaType::String: return "String";
        case JavaType::Throwable: return "Throwable";
    }
    return "unknown";
}

void java_detail::ReportWrongAnswer(const JavaCall& call, const JavaResult& answer) {
    // Types must match exactly, with no widening: an int 5 answered to CallStatic<std::int64_t> is
    // logged as "int where long" and the caller gets 0.
    Log::Error("Java stand-in for " + std::string(call.ClassName) + "." + std::string(call.Method) + " answered " +
               std::string(JavaBridge::TypeName(TypeOfAnswer(answer))) + " where " +
               std::string(JavaBridge::TypeName(call.ResultType)) + " was asked; answering the default");
}

JavaObject::JavaObject(std::string className) : m_Class(std::move(className)) {
    const JavaCall call{m_Class.Name(), "<init>", {}, JavaType::Void};
    JavaBridge::Dispatch(call);
}

}  // namespace engine

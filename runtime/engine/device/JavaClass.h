// The engine's call bridge to the Android side: static Java methods called by class and method name
// with typed arguments and results. The desktop has no Java: calls go to a stand-in registered for
// the class (tests register one to see the calls), or, with none, answer Java's defaults.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One frame of a java.lang.StackTraceElement.
struct JavaStackFrame {
    std::string ClassName;
    std::string MethodName;
    std::string FileName;
    int LineNumber = 0;
    bool operator==(const JavaStackFrame&) const = default;
};

// A java.lang.Exception made on the Java side from a message and a stack trace (the exception log's
// argument), passed as a value across the bridge.
struct JavaThrowable {
    std::string Message;
    std::vector<JavaStackFrame> StackTrace;
    bool operator==(const JavaThrowable&) const = default;
};

enum class JavaType { Void, Boolean, Int, Long, Float, String, Throwable };

// Java boolean, int, long, float, String, Throwable.
using JavaArgument = std::variant<bool, int, std::int64_t, float, std::string, JavaThrowable>;
// A stand-in's answer: monostate for none (void methods, or "answer the Java default"), else a value.
using JavaResult = std::variant<std::monostate, bool, int, std::int64_t, float, std::string>;

struct JavaCall {
    std::string_view ClassName;  // dotted, "com.example.Service"
    std::string_view Method;     // "<init>" for the constructor of a JavaObject
    std::span<const JavaArgument> Arguments;
    JavaType ResultType;
};

using JavaStandIn = std::function<JavaResult(const JavaCall&)>;

// Keeps a stand-in registered while it lives. Move-only.
class JavaStandInRegistration {
public:
    JavaStandInRegistration() = default;
    JavaStandInRegistration(JavaStandInRegistration&& other) noexcept : m_Token(std::exchange(other.m_Token, 0)) {}
    JavaStandInRegistration& operator=(JavaStandInRegistration&& other) noexcept;
    JavaStandInRegistration(const JavaStandInRegistration&) = delete;
    JavaStandInRegistration& operator=(const JavaStandInRegistration&) = delete;
    ~JavaStandInRegistration() { Reset(); }

    bool IsValid() const { return m_Token != 0; }
    void Reset();

private:
    friend class JavaBridge;
    explicit JavaStandInRegistration(std::uint64_t token) : m_Token(token) {}
    std::uint64_t m_Token = 0;
};

// Main thread only, like the engine's Java calls.
class JavaBridge {
public:
    // The stand-in answers every call on `className` while the registration lives. The latest
    // registration for a class answers; when it ends, the one before it answers again.
    [[nodiscard]] static JavaStandInRegistration Register(std::string className, JavaStandIn standIn);

    // Hands the call to the class's stand-in. Without one: nothing happens, the first call on each
    // class is logged, and the answer is none (the caller then returns Java's default).
    static JavaResult Dispatch(const JavaCall& call);

    static std::string_view TypeName(JavaType type);

    // The next call on a class without stand-in is logged again, as in a fresh process.
    static void ForgetReportedClasses();

private:
    friend class JavaStandInRegistration;
    static void Unregister(std::uint64_t token);
};

namespace java_detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
JavaArgument ToArgument(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) return JavaArgument(std::in_place_type<bool>, value);
    else if constexpr (std::is_same_v<V, int>) return JavaArgument(std::in_place_type<int>, value);
    else if constexpr (std::is_same_v<V, long> || std::is_same_v<V, long long>)
        return JavaArgument(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(value));
    else if constexpr (std::is_same_v<V, float>) return JavaArgument(std::in_place_type<float>, value);
    else if constexpr (std::is_same_v<V, JavaThrowable>) return JavaArgument(std::forward<T>(value));
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return JavaArgument(std::in_place_type<std::string>, std::string_view(value));
    else static_assert(kAlwaysFalse<V>, "Java arguments are bool, int, long, float, text or JavaThrowable");
}

template <class R>
constexpr JavaType TypeOf() {
    if constexpr (std::is_void_v<R>) return JavaType::Void;
    else if constexpr (std::is_same_v<R, bool>) return JavaType::Boolean;
    else if constexpr (std::is_same_v<R, int>) return JavaType::Int;
    else if constexpr (std::is_same_v<R, std::int64_t>) return JavaType::Long;
    else if constexpr (std::is_same_v<R, float>) return JavaType::Float;
    else if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
    else static_assert(kAlwaysFalse<R>, "Java results are void, bool, int, std::int64_t, float or std::string");
}

// Logs an answer of the wrong type; the caller then returns the default.
void ReportWrongAnswer(const JavaCall& call, const JavaResult& answer);

template <class R>
R FromResult(const JavaCall& call, JavaResult answer) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        if (R* value = std::get_if<R>(&answer)) return std::move(*value);
        if (!std::holds_alternative<std::monostate>(answer)) ReportWrongAnswer(call, answer);
        return R{};
    }
}

}  // namespace java_detail

// A Java class by name: JavaClass("com.example.Service").CallStatic<int>("getVersionCode").
class JavaClass {
public:
    explicit JavaClass(std::string className) : m_Name(std::move(className)) {}
    const std::string& Name() const { return m_Name; }

    // Result: void, bool, int, std::int64_t (long), float or std::string; Java's default (false, 0,
    // empty text) when the call answers nothing.
    template <class Result = void, class... Args>
    Result CallStatic(std::string_view method, Args&&... args) const {
        const std::array<JavaArgument, sizeof...(Args)> arguments{java_detail::ToArgument(std::forward<Args>(args))...};
        const JavaCall call{m_Name, method, arguments, java_detail::TypeOf<Result>()};
        return java_detail::FromResult<Result>(call, JavaBridge::Dispatch(call));
    }

private:
    std::string m_Name;
};

// An instance of a Java class made with its constructor without arguments (reported to the stand-in
// as the method "<init>"); its static methods are called through its class.
class JavaObject {
public:
    explicit JavaObject(std::string className);
    const JavaClass& GetClass() const { return m_Class; }

    template <class Result = void, class... Args>
    Result CallStatic(std::string_view method, Args&&... args) const {
        return m_Class.CallStatic<Result>(method, std::forward<Args>(args)...);
    }

private:
    JavaClass m_Class;
};

}  // namespace engine

// The process's time zone set for a test while a guard lives, so that code reading calendar days can be
// run under zones on both sides of UTC+8 without a zone database.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace support {

// POSIX zone rules: India, and US Pacific with its summer time.
inline constexpr const char* kTimeZones[] = {"IST-5:30", "PST8PDT,M3.2.0,M11.1.0"};

// Sets the process's TZ while it lives, and puts the one before it back.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) {
        if (const char* before = std::getenv("TZ")) m_Before = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneGuard() {
        if (m_Before)
            setenv("TZ", m_Before->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    std::optional<std::string> m_Before;
};

}  // namespace support

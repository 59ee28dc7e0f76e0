// The typed readers of a remote-configuration entry, which turn a text that is not a value of their
// type into the type's default and one log line.
#include "framework/platform/PlatformRecords.h"

#include <type_traits>

#include "runtime/engine/core/Log.h"
#include "framework/platform/ValueText.h"

namespace qk {

// The first typed read parses the text in every typed form at once (each unreadable form stays at
// its default), so that every later read, of any type, answers from the kept fields.
template <class T>
T FBCData::Read(T& cache) {
    if (mIsAssign || mValue.empty()) return cache;
    const std::optional<int> asInt = ValueText::ToInt(mValue);
    const std::optional<std::int64_t> asLong = ValueText::ToLong(mValue);
    const std::optional<double> asDouble = ValueText::ToDouble(mValue);
    const std::optional<bool> asBool = ValueText::ToBool(mValue);
    mInt = asInt.value_or(0);
    mLong = asLong.value_or(0);
    mDouble = asDouble.value_or(0.0);
    mBool = asBool.value_or(false);
    mIsAssign = true;
    bool readable = asBool.has_value();
    if constexpr (std::is_same_v<T, int>) readable = asInt.has_value();
    else if constexpr (std::is_same_v<T, std::int64_t>) readable = asLong.has_value();
    else if constexpr (std::is_same_v<T, double>) readable = asDouble.has_value();
    if (!readable) {
        engine::Log::Warning("Remote configuration '" + mKey + "': the value '" + mValue +
                             "' is not of the type asked for; the default is used.");
    }
    return cache;
}

int FBCData::Int() { return Read(mInt); }
std::int64_t FBCData::Long() { return Read(mLong); }
double FBCData::Double() { return Read(mDouble); }
bool FBCData::Bool() { return Read(mBool); }

}  // namespace qk

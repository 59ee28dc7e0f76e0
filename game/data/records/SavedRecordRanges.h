// The valid ranges of saved record fields, declared once next to each record's member list, and the
// clamp that puts a loaded record back inside them with one warning per field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/appfw/json/Json.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

// Above any row id of the game's data tables: a stored table id beyond it (or below 0) names no row.
inline constexpr int MaxTableRowId = 999'999;
// The last stored time (milliseconds since 1970 UTC) a calendar shows, 9999-12-31 23:59:59.999 UTC;
// the game's calendar arithmetic holds for every stamp from 0 to it.
inline constexpr std::int64_t LatestStampMillis = 253'402'300'799'999;

// A list of numbers whose entries each have one range.
template <class List>
concept NumberList = appfw::json_internal::IsList<List>::value && std::is_arithmetic_v<typename List::value_type>;

// A record declares its ranges beside its Members:
//     template <class Self, class Range>
//     static void Ranges(Self& r, Range&& range) {
//         range("mPlayerLevel", r.mPlayerLevel, 1, MaxPlayerLevel);  // outside: clamped into 1..Max
//         range("mFoodType", r.mFoodType, 0, 99, 2);                 // outside: the default 2
//         range("BuffVOList", r.BuffVOList);                         // each entry by its own Ranges
//         range("TaskIdList", r.TaskIdList, 0, MaxTableRowId, 0);    // each number of a list
//     }
// Only fields whose value the game relies on are listed; a field absent from Ranges takes any value.
struct RangeProbe {
    template <class Field>
    void operator()(std::string_view, Field&, std::type_identity_t<Field>, std::type_identity_t<Field>) const {}
    template <class Field>
    void operator()(std::string_view, Field&, std::type_identity_t<Field>, std::type_identity_t<Field>,
                    std::type_identity_t<Field>) const {}
    template <NumberList List>
    void operator()(std::string_view, List&, typename List::value_type, typename List::value_type) const {}
    template <NumberList List>
    void operator()(std::string_view, List&, typename List::value_type, typename List::value_type,
                    typename List::value_type) const {}
    template <class Nested>
    void operator()(std::string_view, Nested&) const {}
};

template <class T>
concept RangedRecord = requires(T& record) { T::Ranges(record, RangeProbe{}); };

// Walks a record's ranges; each field found outside is set back and logged as
// "Saved records: '<key>' field '<path>' held <value>, outside <lo>..<hi>; it now holds <new>."
class RangeClamp {
public:
    RangeClamp(std::string_view key, std::string path) : m_Key(key), m_Path(std::move(path)) {}

    template <class Field>
    void operator()(std::string_view name, Field& field, std::type_identity_t<Field> lo,
                    std::type_identity_t<Field> hi) const {
        // Below goes to lo, above to hi, and a NaN (neither) to lo.
        Check(name, field, lo, hi, field > hi ? hi : lo);
    }
    template <class Field>
    void operator()(std::string_view name, Field& field, std::type_identity_t<Field> lo, std::type_identity_t<Field> hi,
                    std::type_identity_t<Field> fallback) const {
        Check(name, field, lo, hi, fallback);
    }
    template <NumberList List>
    void operator()(std::string_view name, List& items, typename List::value_type lo,
                    typename List::value_type hi) const {
        for (std::size_t i = 0; i < items.size(); ++i) (*this)(Indexed(name, i), items[i], lo, hi);
    }
    template <NumberList List>
    void operator()(std::string_view name, List& items, typename List::value_type lo, typename List::value_type hi,
                    typename List::value_type fallback) const {
        for (std::size_t i = 0; i < items.size(); ++i) (*this)(Indexed(name, i), items[i], lo, hi, fallback);
    }
    template <RangedRecord Nested>
    void operator()(std::string_view name, Nested& nested) const {
        Nested::Ranges(nested, RangeClamp(m_Key, Child(name)));
    }
    template <class List>
        requires appfw::json_internal::IsList<List>::value && RangedRecord<typename List::value_type>
    void operator()(std::string_view name, List& items) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            List::value_type::Ranges(items[i], RangeClamp(m_Key, Child(Indexed(name, i))));
    }

private:
    template <class Field>
    void Check(std::string_view name, Field& field, Field lo, Field hi, Field replacement) const {
        if (field >= lo && field <= hi) return;
        engine::Log::Warning("Saved records: '" + std::string(m_Key) + "' field '" + Child(name) + "' held " +
                             std::to_string(field) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                             "; it now holds " + std::to_string(replacement) + ".");
        field = replacement;
    }
    static std::string Indexed(std::string_view name, std::size_t index) {
        return std::string(name) + "[" + std::to_string(index) + "]";
    }
    std::string Child(std::string_view name) const {
        return m_Path.empty() ? std::string(name) : m_Path + "." + std::string(name);
    }

    std::string_view m_Key;
    std::string m_Path;
};

// Clamps every declared range of a record loaded from key.
template <class T>
void ClampToRanges(std::string_view key, T& record) {
    if constexpr (RangedRecord<T>) T::Ranges(record, RangeClamp(key, {}));
}

}  // namespace qk::main

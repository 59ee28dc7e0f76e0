// Reading reward cells and the stored goods counts; both are outside text, so every problem is an
// error of the reader and never an exception.
#include "game/data/records/GoodsData.h"

#include <charconv>

#include "game/data/GameTables.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Turns outside text into goods. A reward cell has its doubled quotes undone and is then parsed as
// one JSON array, giving a full list or an empty one. Stored counts are read into a local map that
// replaces the held one only after the last member has passed, so a failed read leaves the old
// counts untouched.
std::string UndoubleQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // Skips the second quote of a pair: ""gid"" becomes "gid", while a lone quote stays.
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
    return out;
}

// The whole text must be one int: 11001 passes, 11001x stops before the end and 99999999999
// overflows, so both fail.
bool ParseGoodsId(std::string_view text, int& gid) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, gid);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

const QKGoodsInfo* GoodsData::GoodsInfo() const { return GameTables::Find<QKGoodsInfo>(gid); }

std::vector<GoodsData> GoodsData::ParseRewardText(std::string_view cellText) {
    std::vector<GoodsData> rewards;
    std::string error;
    if (!appfw::ReadJsonText(UndoubleQuotes(cellText), "Reward", rewards, error)) {
        engine::Log::Warning("GoodsData: the reward text does not read: " + error);
        return {};
    }
    return rewards;
}

int GoodsCounts::Get(int gid) const {
    // Looks up with find because operator[] would insert a zero entry, which WriteJson would then
    // store.
    const auto it = m_Counts.find(gid);
    return it == m_Counts.end() ? 0 : it->second;
}

GoodsCounts GoodsCounts::Starting() {
    GoodsCounts counts;
    counts.Set(11001, 300);
    counts.Set(11002, 1);
    counts.Set(11003, 1);
    counts.Set(11004, 1);
    return counts;
}

void ReadJson(appfw::JsonReader& reader, GoodsCounts& counts) {
    const appfw::JsonValue& json = reader.Value();
    if (!json.is_object()) {
        reader.AddError(std::string("expected an object of goods counts, found ") + json.type_name());
        return;
    }
    std::map<int, int> read;
    for (const auto& [name, value] : json.items()) {
        int gid = 0;
        if (!ParseGoodsId(name, gid)) {
            reader.AddError("member '" + name + "' is not a goods id");
            return;
        }
        int count = 0;
        if (!reader.Read(name, count)) return;
        // Names such as 7 and 007 give the same id; the one visited later wins.
        read[gid] = count;
    }
    counts.m_Counts = std::move(read);
}

void WriteJson(appfw::OrderedJson& out, const GoodsCounts& counts) {
    for (const auto& [gid, count] : counts.m_Counts) out[std::to_string(gid)] = count;
}

}  // namespace qk::main

// The settings file: its version-1 text form, the read that moves an unreadable file aside, and the
// save through a synced temporary file.
#include "framework/core/DefaultSettingHelper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <variant>

#include "framework/core/DurableFile.h"
#include "runtime/appfw/json/Json.h"
#include "runtime/appfw/json/JsonWriter.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/storage/PersistentDataPath.h"  // CreateFolder
#include "runtime/engine/storage/internal/CorruptFile.h"

namespace qk {
namespace {

// Only logs; the caller still has to clear the table and return false itself.
void LoadFailure(const std::string& reason) {
    engine::Log::Error("Load settings failure with exception '" + reason + "'.");
}

void SaveFailure(const std::string& reason) {
    engine::Log::Error("Save settings failure with exception '" + reason + "'.");
}

// One table entry as a JSON object: the int 5 stored under "Lives" becomes
// {"Name":"Lives","Type":"Int","Value":5}. The type name is stored because ReadEntry picks the
// setter by it.
appfw::OrderedJson EntryJson(const std::string& name, const appfw::MemorySettingHelper::Value& value) {
    appfw::OrderedJson entry = appfw::OrderedJson::object();
    entry["Name"] = name;
    std::visit(
        [&entry](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Exactly one of these tests has to match. A further value type in the table needs its
            // own line here and a branch in ReadEntry, since an entry without "Type" makes the
            // whole file unreadable.
            if constexpr (std::is_same_v<T, bool>) entry["Type"] = "Bool";
            if constexpr (std::is_same_v<T, int>) entry["Type"] = "Int";
            if constexpr (std::is_same_v<T, float>) entry["Type"] = "Float";
            if constexpr (std::is_same_v<T, std::string>) entry["Type"] = "String";
            entry["Value"] = appfw::ToJson(v);
        },
        value);
    return entry;
}

// True for a whole number within int. 2147483647 passes, 2147483648 and 3.0 do not.
bool FitsInt(const appfw::JsonValue& value) {
    // Unsigned values are compared first and unsigned: read as int64, 18446744073709551615 would
    // turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    return value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
}

// One entry into the table; false with the reason when it is not a well-formed entry.
bool ReadEntry(const appfw::JsonValue& entry, appfw::MemorySettingHelper& settings, std::string& error) {
    // The order matters: each member is looked up only after contains has found it, because
    // reading an absent key of a constant JSON object is undefined.
    if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string() || !entry.contains("Type") ||
        !entry["Type"].is_string() || !entry.contains("Value")) {
        error = "a setting without name, type or value";
        return false;
    }
    const std::string name = entry["Name"].get<std::string>();
    const std::string type = entry["Type"].get<std::string>();
    const appfw::JsonValue& value = entry["Value"];
    if (type == "Bool" && value.is_boolean()) {
        settings.SetBool(name, value.get<bool>());
    } else if (type == "Int" && FitsInt(value)) {
        // FitsInt has already run in this condition, so the conversion can not cut the number.
        settings.SetInt(name, value.get<int>());
    } else if (type == "Float" && value.is_number() && std::isfinite(value.get<float>())) {
        // Whole numbers are accepted too, so a Float stored as 3 reads as 3.0.
        settings.SetFloat(name, value.get<float>());
    } else if (type == "Float" && (value.is_null() || value.is_number())) {
        // Earlier saves wrote NaN and infinity as null, and a number beyond float (1e39) reads as
        // infinity, which the next save could not write: that one setting goes back to its default, the
        // rest of the file still loads.
        engine::Log::Warning("Settings: the Float setting '" + name + "' holds no finite float (" + value.dump() +
                             "); it is left out.");
    } else if (type == "String" && value.is_string()) {
        settings.SetString(name, value.get<std::string>());
    } else {
        // Reached by an unknown type name as well as by a value that does not match its type, such
        // as "Int" with 2.5.
        error = "the setting '" + name + "' has no readable " + type + " value";
        return false;
    }
    return true;
}

// Replaces the text with the file's bytes, unchanged by line-end conversion because of the binary
// mode. On failure the reason names the path.
bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file && !file.bad()) return true;
    error = "can not read '" + path.string() + "'";
    return false;
}

}  // namespace

DefaultSettingHelper::DefaultSettingHelper(const std::filesystem::path& folder) {
    m_FilePath = (folder / SettingFileName).string();
    std::replace(m_FilePath.begin(), m_FilePath.end(), '\\', '/');
}

std::string DefaultSettingHelper::Serialize(const appfw::MemorySettingHelper& settings) {
    appfw::OrderedJson file = appfw::OrderedJson::object();
    file["Version"] = FormatVersion;
    appfw::OrderedJson entries = appfw::OrderedJson::array();
    // Follows the table's own order, so equal tables give equal text.
    for (const auto& [name, value] : settings.Values()) entries.push_back(EntryJson(name, value));
    file["Settings"] = std::move(entries);
    return appfw::ToJsonText(file);
}

// All or nothing: the caller's table is replaced only after every entry has been read, and on
// failure it keeps what it held.
bool DefaultSettingHelper::Deserialize(std::string_view text, appfw::MemorySettingHelper& settings,
                                       std::string& error) {
    const appfw::JsonParseResult parsed = appfw::ParseJson(text);
    if (!parsed.ok) {
        error = parsed.error;
        return false;
    }
    const appfw::JsonValue& file = parsed.value;
    // A Version of another JSON type, such as the text "1", is unequal too and is refused like an
    // unknown number.
    if (!file.is_object() || !file.contains("Version") || file["Version"] != FormatVersion) {
        error = "not a settings file of format version " + std::to_string(FormatVersion);
        return false;
    }
    if (!file.contains("Settings") || !file["Settings"].is_array()) {
        error = "the settings list is missing";
        return false;
    }
    appfw::MemorySettingHelper read;
    for (const appfw::JsonValue& entry : file["Settings"]) {
        // One malformed entry ends the read and drops the entries already collected in the local
        // table.
        if (!ReadEntry(entry, read, error)) return false;
    }
    settings = std::move(read);
    return true;
}

bool DefaultSettingHelper::Load() {
    std::lock_guard lock(m_Lock);
    const std::filesystem::path path(m_FilePath);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;

    std::string text;
    std::string reason;
    // The reason comes from whichever step failed; the text is parsed only when the file could be
    // read.
    if (ReadFile(path, text, reason) && Deserialize(text, m_Settings, reason)) return true;

    LoadFailure(reason);
    // Deserialize leaves the table alone when it fails, so values from before this call have to be
    // cleared here.
    m_Settings.RemoveAllSettings();
    // From here on Save depends on this flag: it stays usable only if the bad file really left its
    // path.
    m_SaveRefused = !engine::MoveCorruptFileAside(path);
    return false;
}

bool DefaultSettingHelper::SetFloat(std::string_view name, float value) {
    // Keeps the table writable: ReadEntry drops a Float that is not finite, so such a value would
    // be lost at the next load.
    if (std::isfinite(value)) return m_Settings.SetFloat(name, value);
    engine::Log::Error("Settings: the value of '" + std::string(name) + "' is " + (std::isnan(value) ? "NaN" : "infinite") +
                       ", which the settings file can not hold; not stored.");
    return false;
}

bool DefaultSettingHelper::Save() {
    // Tested before anything touches the disk, so a refused save leaves the file as it is.
    if (m_SaveRefused) {
        SaveFailure("the unreadable settings file '" + m_FilePath + "' could not be moved aside and is kept");
        return false;
    }
    const std::filesystem::path path(m_FilePath);
    if (!engine::CreateFolder(path.parent_path())) {
        SaveFailure("can not create the folder of '" + m_FilePath + "'");
        return false;
    }
    std::string reason;
    // The whole table is written each time, not just the changed settings.
    if (DurableFile::Write(path, Serialize(m_Settings), reason)) return true;
    SaveFailure(reason);
    return false;
}

}  // namespace qk

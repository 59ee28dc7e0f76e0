// The version-list record of a resource update: the latest game version, whether it is forced, the
// update addresses and the length and hash of the version list; JSON members named as the fields.
#pragma once

#include <string>

#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

namespace qk {

struct VersionInfo {
    bool ForceGameUpdate = false;
    std::string LatestGameVersion;
    std::string InternalGameVersion;
    int InternalResourceVersion = 0;
    std::string GameUpdateUrl;
    std::string GameUpdateTestUrl;
    int VersionListLength = 0;
    int VersionListHashCode = 0;
    int VersionListZipLength = 0;
    int VersionListZipHashCode = 0;

    friend void ReadJson(appfw::JsonReader& reader, VersionInfo& info) {
        reader.Read("ForceGameUpdate", info.ForceGameUpdate);
        reader.Read("LatestGameVersion", info.LatestGameVersion);
        reader.Read("InternalGameVersion", info.InternalGameVersion);
        reader.Read("InternalResourceVersion", info.InternalResourceVersion);
        reader.Read("GameUpdateUrl", info.GameUpdateUrl);
        reader.Read("GameUpdateTestUrl", info.GameUpdateTestUrl);
        reader.Read("VersionListLength", info.VersionListLength);
        reader.Read("VersionListHashCode", info.VersionListHashCode);
        reader.Read("VersionListZipLength", info.VersionListZipLength);
        reader.Read("VersionListZipHashCode", info.VersionListZipHashCode);
    }
    friend void WriteJson(appfw::OrderedJson& out, const VersionInfo& info) {
        out["ForceGameUpdate"] = info.ForceGameUpdate;
        out["LatestGameVersion"] = info.LatestGameVersion;
        out["InternalGameVersion"] = info.InternalGameVersion;
        out["InternalResourceVersion"] = info.InternalResourceVersion;
        out["GameUpdateUrl"] = info.GameUpdateUrl;
        out["GameUpdateTestUrl"] = info.GameUpdateTestUrl;
        out["VersionListLength"] = info.VersionListLength;
        out["VersionListHashCode"] = info.VersionListHashCode;
        out["VersionListZipLength"] = info.VersionListZipLength;
        out["VersionListZipHashCode"] = info.VersionListZipHashCode;
    }
};

}  // namespace qk

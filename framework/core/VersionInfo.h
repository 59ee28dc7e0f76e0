// The version-list record of a resource update: the latest game version, whether it is forced, the
// update addresses and the length and hash of the version list; JSON members named as the fields.
#pragma once

#include <string>

#include "runtime/appfw/json/JsonMembers.h"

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

    // The JSON members in stored order; absent members keep their defaults, a member of the wrong
    // type fails the read.
    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("ForceGameUpdate", record.ForceGameUpdate);
        member("LatestGameVersion", record.LatestGameVersion);
        member("InternalGameVersion", record.InternalGameVersion);
        member("InternalResourceVersion", record.InternalResourceVersion);
        member("GameUpdateUrl", record.GameUpdateUrl);
        member("GameUpdateTestUrl", record.GameUpdateTestUrl);
        member("VersionListLength", record.VersionListLength);
        member("VersionListHashCode", record.VersionListHashCode);
        member("VersionListZipLength", record.VersionListZipLength);
        member("VersionListZipHashCode", record.VersionListZipHashCode);
    }
    friend void ReadJson(appfw::JsonReader& reader, VersionInfo& info) { appfw::ReadMembers(reader, info); }
    friend void WriteJson(appfw::OrderedJson& out, const VersionInfo& info) { appfw::WriteMembers(out, info); }
};

}  // namespace qk

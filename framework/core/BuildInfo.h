// The build information of the version check, read from a text asset or a server reply ("hotter"):
// versions and the addresses of the update pages, one JSON member per field, named as the field.
#pragma once

#include <string>

#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

class BuildInfo {
public:
    const std::string& GameVersion() const { return mGameVersion; }
    int InternalGameVersion() const { return mInternalGameVersion; }
    const std::string& NewVersion() const { return mNewVersion; }
    const std::string& ResourceVersionName() const { return mResourceVersionName; }
    const std::string& CheckVersionUrl() const { return mCheckVersionUrl; }
    const std::string& CheckVersionIosUrl() const { return mCheckVersionIosUrl; }
    const std::string& CheckVersionAndroidUrl() const { return mCheckVersionAndroidUrl; }
    const std::string& StandaloneAppUrl() const { return mStandaloneAppUrl; }
    const std::string& IosAppUrl() const { return mIosAppUrl; }
    int Stronger() const { return mStronger; }
    int Shenhe() const { return mShenhe; }
    const std::string& AndroidAppUrl() const { return mAndroidAppUrl; }

    // The JSON members in stored order; absent members keep their defaults, a member of the wrong
    // type fails the read.
    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mGameVersion", record.mGameVersion);
        member("mInternalGameVersion", record.mInternalGameVersion);
        member("mNewVersion", record.mNewVersion);
        member("mResourceVersionName", record.mResourceVersionName);
        member("mCheckVersionUrl", record.mCheckVersionUrl);
        member("mCheckVersionIosUrl", record.mCheckVersionIosUrl);
        member("mCheckVersionAndroidUrl", record.mCheckVersionAndroidUrl);
        member("mStandaloneAppUrl", record.mStandaloneAppUrl);
        member("mIosAppUrl", record.mIosAppUrl);
        member("mStronger", record.mStronger);
        member("mShenhe", record.mShenhe);
        member("mAndroidAppUrl", record.mAndroidAppUrl);
        member("mEND_OF_JSON", record.mEND_OF_JSON);
    }
    friend void ReadJson(appfw::JsonReader& reader, BuildInfo& info) { appfw::ReadMembers(reader, info); }
    friend void WriteJson(appfw::OrderedJson& out, const BuildInfo& info) { appfw::WriteMembers(out, info); }

private:
    std::string mGameVersion;
    int mInternalGameVersion = 0;
    std::string mNewVersion;
    std::string mResourceVersionName;
    std::string mCheckVersionUrl;
    std::string mCheckVersionIosUrl;
    std::string mCheckVersionAndroidUrl;
    std::string mStandaloneAppUrl;
    std::string mIosAppUrl;
    int mStronger = 0;
    int mShenhe = 0;
    std::string mAndroidAppUrl;
    std::string mEND_OF_JSON;  // closes the JSON text; carries nothing
};

}  // namespace qk

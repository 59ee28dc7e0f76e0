// The build information of the version check, read from a text asset or a server reply ("hotter"):
// versions and the addresses of the update pages, one JSON member per field, named as the field.
#pragma once

#include <string>

#include "runtime/appfw/json/JsonReader.h"
#include "runtime/appfw/json/JsonWriter.h"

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

    // Absent members keep their defaults; a member of the wrong type fails the read.
    friend void ReadJson(appfw::JsonReader& reader, BuildInfo& info) {
        reader.Read("mGameVersion", info.mGameVersion);
        reader.Read("mInternalGameVersion", info.mInternalGameVersion);
        reader.Read("mNewVersion", info.mNewVersion);
        reader.Read("mResourceVersionName", info.mResourceVersionName);
        reader.Read("mCheckVersionUrl", info.mCheckVersionUrl);
        reader.Read("mCheckVersionIosUrl", info.mCheckVersionIosUrl);
        reader.Read("mCheckVersionAndroidUrl", info.mCheckVersionAndroidUrl);
        reader.Read("mStandaloneAppUrl", info.mStandaloneAppUrl);
        reader.Read("mIosAppUrl", info.mIosAppUrl);
        reader.Read("mStronger", info.mStronger);
        reader.Read("mShenhe", info.mShenhe);
        reader.Read("mAndroidAppUrl", info.mAndroidAppUrl);
        reader.Read("mEND_OF_JSON", info.mEND_OF_JSON);
    }
    friend void WriteJson(appfw::OrderedJson& out, const BuildInfo& info) {
        out["mGameVersion"] = info.mGameVersion;
        out["mInternalGameVersion"] = info.mInternalGameVersion;
        out["mNewVersion"] = info.mNewVersion;
        out["mResourceVersionName"] = info.mResourceVersionName;
        out["mCheckVersionUrl"] = info.mCheckVersionUrl;
        out["mCheckVersionIosUrl"] = info.mCheckVersionIosUrl;
        out["mCheckVersionAndroidUrl"] = info.mCheckVersionAndroidUrl;
        out["mStandaloneAppUrl"] = info.mStandaloneAppUrl;
        out["mIosAppUrl"] = info.mIosAppUrl;
        out["mStronger"] = info.mStronger;
        out["mShenhe"] = info.mShenhe;
        out["mAndroidAppUrl"] = info.mAndroidAppUrl;
        out["mEND_OF_JSON"] = info.mEND_OF_JSON;
    }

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

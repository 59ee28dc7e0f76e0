// The SDK manager's bookkeeping record under "CommonData": login days and times, registration time,
// the first run's online markers, ad counters and one-time markers for first screens and coin totals.
#pragma once

#include <cstdint>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

// A plain record owned by the SDK manager. Times are milliseconds of the game clock. Every marker is set
// at most once, when its condition first holds, and never cleared. Fields are in the stored member order.
struct CommonData {
    std::int64_t refreshTimer = 0;  // last daily refresh; a stored record with a value <= 0 is replaced
    int loginDay = 0;                // calendar days on which the game was started
    std::int64_t loginTime = 0;      // first start of the current day
    int loginTimes = 0;              // starts so far; online markers count only while it is <= 1
    std::int64_t newPlayLoginTime = 0;
    std::int64_t newPlayerTime = 0;
    std::int64_t registerTime = 0;  // first start
    int sendEventDay = 0;           // days since registration reached so far
    bool onLine10Min = false;       // the first run has been online 10 minutes
    bool onLine20Min = false;
    int rewardAdNum = 0;
    int interstitialAdNum = 0;
    bool playRewardAd1 = false;
    bool playRewardAd3 = false;
    bool playInterstitialAd1 = false;
    bool playInterstitialAd3 = false;
    bool firstLoading = false;  // the first loading screen has been passed
    bool firstBattle = false;
    bool firstReborn = false;
    bool firstCounting = false;
    bool firstHome = false;
    bool firstBuy = false;
    bool first1 = false;  // coin balance markers after a gain: below 500 (once any coins were gained)
    bool first2 = false;  // 500 to 999
    bool first3 = false;
    bool first4 = false;  // 1000 to 4999
    bool first5 = false;  // 5000 to 9999
    bool first6 = false;  // above 49999
    int allCoins = 0;     // all coins ever gained
    bool firstAll1 = false;  // total markers: 1 to 499
    bool firstAll2 = false;  // 500 to 999
    bool firstAll3 = false;
    bool firstAll4 = false;  // 1000 to 4999
    bool firstAll5 = false;  // 5000 to 9999
    bool firstAll6 = false;  // above 49999

    // A new record: refreshed and logged in now, day 1, no starts counted yet; the two new-player
    // stamps 24 and 48 hours after networkNow.
    static CommonData NewRecord(std::int64_t now, std::int64_t networkNow);

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("refreshTimer", r.refreshTimer);
        member("loginDay", r.loginDay);
        member("loginTime", r.loginTime);
        member("loginTimes", r.loginTimes);
        member("newPlayLoginTime", r.newPlayLoginTime);
        member("newPlayerTime", r.newPlayerTime);
        member("registerTime", r.registerTime);
        member("sendEventDay", r.sendEventDay);
        member("onLine10Min", r.onLine10Min);
        member("onLine20Min", r.onLine20Min);
        member("rewardAdNum", r.rewardAdNum);
        member("interstitialAdNum", r.interstitialAdNum);
        member("playRewardAd1", r.playRewardAd1);
        member("playRewardAd3", r.playRewardAd3);
        member("playInterstitialAd1", r.playInterstitialAd1);
        member("playInterstitialAd3", r.playInterstitialAd3);
        member("firstLoading", r.firstLoading);
        member("firstBattle", r.firstBattle);
        member("firstReborn", r.firstReborn);
        member("firstCounting", r.firstCounting);
        member("firstHome", r.firstHome);
        member("firstBuy", r.firstBuy);
        member("first1", r.first1);
        member("first2", r.first2);
        member("first3", r.first3);
        member("first4", r.first4);
        member("first5", r.first5);
        member("first6", r.first6);
        member("allCoins", r.allCoins);
        member("firstAll1", r.firstAll1);
        member("firstAll2", r.firstAll2);
        member("firstAll3", r.firstAll3);
        member("firstAll4", r.firstAll4);
        member("firstAll5", r.firstAll5);
        member("firstAll6", r.firstAll6);
    }
};

}  // namespace qk::main

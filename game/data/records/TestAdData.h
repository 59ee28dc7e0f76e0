// The house ads' saved record under "TestAdData": the questionnaire's progress, the one-time install
// reward, whether the promoted app is installed, and the house ads shown so far.
#pragma once

#include <climits>

#include "game/data/records/SavedRecord.h"

namespace qk::main {

struct TestAdData {
    int mShowQuestionnaireLevel = 0;  // finished battles when the questionnaire was last queued
    int mQuestionnaireStatus = 0;     // 1 once the questionnaire was submitted
    int mSpecialRewardStatus = 0;     // 1 once the install reward was granted
    int mDownLoadApp = 0;             // 1 once the promoted app is known to be installed
    int mShowRewardNums = 0;          // house rewarded videos shown
    int mShowInterstitialNums = 0;    // house interstitials shown
    int mShowBannerNums = 0;          // house banners shown

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mShowQuestionnaireLevel", r.mShowQuestionnaireLevel);
        member("mQuestionnaireStatus", r.mQuestionnaireStatus);
        member("mSpecialRewardStatus", r.mSpecialRewardStatus);
        member("mDownLoadApp", r.mDownLoadApp);
        member("mShowRewardNums", r.mShowRewardNums);
        member("mShowInterstitialNums", r.mShowInterstitialNums);
        member("mShowBannerNums", r.mShowBannerNums);
    }

    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("mShowQuestionnaireLevel", r.mShowQuestionnaireLevel, 0, INT_MAX);
        range("mShowRewardNums", r.mShowRewardNums, 0, INT_MAX);
        range("mShowInterstitialNums", r.mShowInterstitialNums, 0, INT_MAX);
        range("mShowBannerNums", r.mShowBannerNums, 0, INT_MAX);
    }
};

}  // namespace qk::main

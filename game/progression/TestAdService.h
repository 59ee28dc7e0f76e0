// The house-ad service, as far as the platform and the ad placements reach it so far: whether it takes
// a reward request, its own reward ad, and its share of the native ad messages.
#pragma once

#include <string_view>

#include "framework/core/Singleton.h"
#include "framework/platform/PlatformComponentBase.h"

namespace qk::main {

// Main thread only. The house ads' A/B rules, counters and record "TestAdData" join this class with the
// player progression services. Until then no house ad ever starts: no request is taken (as in the
// editor), the ad messages find no house ad showing, and neither the questionnaire nor the install
// reward is due.
class TestAdService : public Singleton<TestAdService> {
public:
    // True when the house ad took the reward request (it then answers the callback itself).
    bool CheckLandAdRewardStatus(std::string_view placeId, const PlatformComponentBase::AdCallback& callBack) {
        return false;
    }
    // True when a house reward ad started for the request.
    bool ShowReward(std::string_view placeId, const PlatformComponentBase::AdCallback& callBack) { return false; }
    // The native ad messages (QKAdData as JSON), which act only while a house ad shows.
    void AdStatusListen(std::string_view dataStr) {}
    void OnVideoAdReward(std::string_view dataStr) {}

    // The questionnaire joins the home screen's pop-up queue under its own rules once it is built; until
    // then it is never due.
    void TryAddQuestionnaireForm() {}
    // Whether the install reward's button shows; the install reward is not built, so never.
    bool ShowSpecialRewardForm() const { return false; }
};

}  // namespace qk::main

// The bottom-banner stack as sequences of form requests and banner reports: which banners the native
// side is asked to show and close, and what each stack entry shows at the end.
#include <string>
#include <vector>

#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::test {
namespace {

// FormId is not read for Shown, because a native report names a banner kind and no form. NoBanner
// and Close leave Type at None.
struct Op {
    enum Kind { Show, NoBanner, Close, Shown } What;
    int FormId;
    AdsType Type = AdsType::None;  // Show: the kind asked for; Shown: the kind the native side reports
};

// Calls holds the bridge calls in order. StackShows lists the entries left at the end, the oldest
// form first.
struct StackCase {
    const char* Name;
    std::vector<AdsType> NotReady;
    std::vector<Op> Ops;
    std::vector<std::string> Calls;
    std::vector<AdsType> StackShows;
};

constexpr AdsType kBottom = AdsType::AT_Banner_Bottom;
constexpr AdsType kNative = AdsType::AT_NativeBanner;

// An asked kind that is not ready gives way to the other kind if that one is ready. In
// ClosingTheTopBringsBackTheKindBelow, form 1 shows kind 2, then form 2 closes 2 and shows 8.
// Closing form 2 closes 8 and shows 2 again, which leaves one entry.
const StackCase kCases[] = {
    {"NativeAskedAndReady", {}, {{Op::Show, 1, kNative}}, {"ShowConfigAd 8"}, {kNative}},
    {"NativeAskedOnlyBottomReady", {kNative}, {{Op::Show, 1, kNative}}, {"ShowConfigAd 2"}, {kBottom}},
    {"BottomAskedOnlyNativeReady", {kBottom}, {{Op::Show, 1, kBottom}}, {"ShowConfigAd 8"}, {kNative}},
    {"NeitherReadyShowsWhatWasAsked", {kBottom, kNative}, {{Op::Show, 1, kNative}}, {"ShowConfigAd 8"}, {kNative}},
    {"SameKindForASecondFormShowsNothingNew",
     {},
     {{Op::Show, 1, kBottom}, {Op::Show, 2, kBottom}},
     {"ShowConfigAd 2"},
     {kBottom, kBottom}},
    {"OtherKindForASecondFormReplacesTheFirst",
     {},
     {{Op::Show, 1, kBottom}, {Op::Show, 2, kNative}},
     {"ShowConfigAd 2", "CloseConfigAd 2", "ShowConfigAd 8"},
     {kBottom, kNative}},
    {"NoBannerEntryHidesAndItsCloseRestores",
     {},
     {{Op::Show, 1, kNative}, {Op::NoBanner, 2}, {Op::Close, 2}},
     {"ShowConfigAd 8", "CloseConfigAd 8", "ShowConfigAd 8"},
     {kNative}},
    {"ClosingTheTopBringsBackTheKindBelow",
     {},
     {{Op::Show, 1, kBottom}, {Op::Show, 2, kNative}, {Op::Close, 2}},
     {"ShowConfigAd 2", "CloseConfigAd 2", "ShowConfigAd 8", "CloseConfigAd 8", "ShowConfigAd 2"},
     {kBottom}},
    {"ClosingForAnotherFormChangesNothing",
     {},
     {{Op::Show, 1, kBottom}, {Op::Close, 9}},
     {"ShowConfigAd 2"},
     {kBottom}},
    {"ClosingAnEmptyStackChangesNothing", {}, {{Op::Close, 1}}, {}, {}},
    {"ABannerThatShowsUnderANoBannerEntryIsClosed",
     {},
     {{Op::NoBanner, 1}, {Op::Shown, 0, kBottom}},
     {"CloseConfigAd 2"},
     {AdsType::None}},
};

class BannerStackTest : public PlatformTest<>, public ::testing::WithParamInterface<StackCase> {};

TEST_P(BannerStackTest, Sequence) {
    const StackCase& c = GetParam();
    // Set before the first operation, because readiness decides which kind a Show picks.
    for (AdsType type : c.NotReady) m_Script->Ready[type] = false;
    PlatformBannerStack& banners = m_Platform.Banners();
    for (const Op& op : c.Ops) {
        switch (op.What) {
            case Op::Show:
                banners.ShowBottomBanner(m_Platform.Ads(), m_Platform.Platform(), op.FormId, static_cast<int>(op.Type),
                                         "", 0, 0, 0);
                break;
            case Op::NoBanner: banners.NotShowBanner(m_Platform.Ads(), m_Platform.Platform(), op.FormId); break;
            case Op::Close: banners.CloseBottomBanner(m_Platform.Ads(), m_Platform.Platform(), op.FormId); break;
            // The report goes in as a native message instead of a direct call on the stack, so the
            // route from the platform component to the stack is tested as well.
            case Op::Shown:
                m_Platform.ReceiveNativeMessage(
                    "AdStatusListen", QKModelBase::Serialization(QKAdData(op.Type, "", CallBackStatus::CALL_AD_SHOW)));
                break;
        }
    }
    EXPECT_EQ(m_Script->Calls, c.Calls);
    std::vector<AdsType> shows;
    // ShowAdsType is the kind chosen for the entry, which can differ from the one asked for:
    // asking for native while just the bottom kind is ready leaves kBottom here.
    for (const QKShowBannerData& entry : m_Platform.Banners().ShowBannerFormList) shows.push_back(entry.ShowAdsType);
    EXPECT_EQ(shows, c.StackShows);
}

INSTANTIATE_TEST_SUITE_P(Sequences, BannerStackTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qk::test

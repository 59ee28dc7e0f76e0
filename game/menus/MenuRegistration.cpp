// Registration of the menu screens' forms: the dialogs and reward pop-ups, the skin shows, the
// information and ranking screens, the seven-day tasks and the challenges with their pop-up (157), the
// shop, the gift packs, the daily sign-in, the rating prompt, the lucky wheel, the profile, the event
// form with its boxes, sign-in and pass, the questionnaire, the settings with the privacy page, and
// (with the development tools) the developer panel.
#include "game/menus/MenuRegistration.h"

#include "game/menus/ActivityBoxRewardForm.h"
#include "game/menus/ActivityForm.h"
#include "game/menus/ActivitySignInForm.h"
#include "game/menus/ChallengeForm.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/ChallengePopupForm.h"
#include "game/menus/ChristmasForms.h"
#include "game/menus/CongratulationsForm.h"
#include "game/menus/CurrencyRewardForm.h"
#include "game/menus/FirstChargeForm.h"
#include "game/menus/GradeForm.h"
#include "game/menus/InformationForm.h"
#include "game/menus/MsgDialogForm.h"
#include "game/menus/QuestionnaireForm.h"
#include "game/menus/PrivacyForm.h"
#include "game/menus/QKForm.h"
#include "game/menus/RankForm.h"
#include "game/menus/RewardForm.h"
#include "game/menus/SettingForm.h"
#include "game/menus/SettingMapItem.h"
#include "game/menus/SevenDayTaskForm.h"
#include "game/menus/ShopForm.h"
#include "game/menus/SignInForm.h"
#include "game/menus/SkinShowForms.h"
#include "game/menus/SpecialRewardForm.h"
#include "game/menus/StatisticsForm.h"
#include "game/menus/TurnTableForm.h"
#include "game/menus/VIPForm.h"

namespace qk::main {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Register<MsgDialogForm>("MsgDialogForm");
    registry.Register<RewardForm>("RewardForm");
    registry.Register<CurrencyRewardForm>("CurrencyRewardForm");
    registry.Register<RewardSkinForm>("RewardSkinForm");
    registry.Register<SnakeShowForm>("SnakeShowForm");
    registry.Register<QuestionnaireForm>("QuestionnaireForm");
    registry.Register<SpecialRewardForm>("SpecialRewardForm");
    registry.Register<InformationForm>("InformationForm");
    registry.Register<RankForm>("RankForm");
    registry.Register<CongratulationsForm>("CongratulationsForm");
    registry.Register<SevenDayTaskForm>("SevenDayTaskForm");
    registry.Register<ChallengeForm>("ChallengeForm");
    registry.Register<ChallengeItem>("ChallengeItem");
    registry.Register<ChallengePopupForm>("ChallengePopupForm");
    registry.Register<TurnTableForm>("TurnTableForm");
    registry.Register<StatisticsForm>("StatisticsForm");
    registry.Register<ActivityForm>("ActivityForm");
    registry.Register<ActivityBoxRewardForm>("ActivityBoxRewardForm");
    registry.Register<SettingForm>("SettingForm");
    registry.Register<SettingMapItem>("SettingMapItem");
    registry.Register<PrivacyForm>("PrivacyForm");
#ifdef SNAKE_DEV_TOOLS
    registry.Register<QKForm>("QKForm");
#endif
    registry.Register<ActivitySignInForm>("ActivitySignInForm");
    registry.Register<VIPForm>("VIPForm");
    RegisterShopAndGiftForms(registry);
}

void RegisterShopAndGiftForms(engine::ComponentRegistry& registry) {
    registry.Register<ShopForm>("ShopForm");
    registry.Register<FirstChargeForm>("FirstChargeForm");
    registry.Register<ChristmasPurchaseForm>("ChristmasPurchaseForm");
    registry.Register<ChristmasRewardForm>("ChristmasRewardForm");
    registry.Register<SignInForm>("SignInForm");
    registry.Register<GradeForm>("GradeForm");
}

}  // namespace qk::main

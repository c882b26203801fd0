/*
 * Decides whether the rating popup may appear at a level, and handles the clicks while it is open.
 * TryShowRateUsOnSpecificLevel checks the settings and the two stored values, records the level,
 * then calls ShowRateUs. Star clicks repaint the stars and unlock the yes button, and the answer
 * handlers log the choice and close the canvas. The star pictures themselves hold the rating,
 * which IsFiveStars reads back from their sprites. Button subscriptions last from OnEnable to
 * OnDisable.
 */
#include "services/RateUsPopUp.h"

#include <algorithm>

#include "analytics/AnalyticsManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameSettings.h"
#include "services/Utils.h"

namespace {

// Falls back to default-built settings when no instance exists. They are static, so the returned
// reference stays valid after the call.
const GameSettings& Settings() {
    static const GameSettings k_Defaults;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? *settings : k_Defaults;
}

::AnalyticsManager* Analytics() { return ::AnalyticsManager::IsInstanceNull() ? nullptr : ::AnalyticsManager::Instance(); }

} // namespace

ePopupMode RateUsPopUp::RateUsPopupMode() const { return Settings().RateUs.RateUsPopupMode; }
std::vector<int> RateUsPopUp::RateUsLevels() const { return Settings().RateUs.RateUsLevels; }
bool RateUsPopUp::IsRateUsEnabled() const { return Settings().RateUs.IsRateUsEnabled(); }

// Level ids are stored back to back, each between underscores: levels 3 and 12 give "_3__12_".
std::string RateUsPopUp::RateUsLevelsBlackList() const { return GetWorld().Store().GetString(k_BlackListKey, ""); }
void RateUsPopUp::SetRateUsLevelsBlackList(const std::string& i_Value) { GetWorld().Store().SetString(k_BlackListKey, i_Value); }
// Stored booleans are the integers 1 and 0.
bool RateUsPopUp::IsAllowedToShow() const { return GetWorld().Store().GetInt(k_AllowedKey, 1) == 1; }
// A missing value reads as 1, so the popup stays allowed until a 0 is stored.
void RateUsPopUp::SetIsAllowedToShow(bool i_Value) { GetWorld().Store().SetInt(k_AllowedKey, i_Value ? 1 : 0); }

// Looks for a star showing StarOff and does not count to five. A missing image does not count as
// unlit.
bool RateUsPopUp::IsFiveStars() const {
    return std::none_of(Stars.begin(), Stars.end(), [this](const engine::Ref<engine::UiImage>& i_Star) {
        const engine::UiImage* star = i_Star.Get();
        return star && star->Sprite() == SelectedSchema.StarOff;
    });
}

bool RateUsPopUp::IsShown() const {
    const engine::SceneObject* root = CanvasRoot.Get();
    return root && root->ActiveSelf();
}

// The underscores on both sides keep ids apart: "_1_" is not found in "_12_" or "_21_".
bool RateUsPopUp::isRateUsLevelBlackListed(int i_LevelId) const {
    return RateUsLevelsBlackList().find(Fragment(i_LevelId)) != std::string::npos;
}

// Appends without looking for a duplicate; TryShowRateUsOnSpecificLevel checks the list first.
void RateUsPopUp::addRateUsLevelBlackList(int i_LevelId) { SetRateUsLevelsBlackList(RateUsLevelsBlackList() + Fragment(i_LevelId)); }

bool RateUsPopUp::TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) {
    m_IsShownRateUs = false;
    if (!IsRateUsEnabled() || i_PopupMode != RateUsPopupMode()) return false;
    const std::vector<int> levels = RateUsLevels();
    if (std::find(levels.begin(), levels.end(), i_LevelId) == levels.end()) return false;
    if (isRateUsLevelBlackListed(i_LevelId) || !IsAllowedToShow()) return false;
    // Recorded before showing, so the level is used up whatever the player answers, even with
    // later.
    addRateUsLevelBlackList(i_LevelId);
    ShowRateUs();
    m_IsShownRateUs = true;
    return m_IsShownRateUs;
}

void RateUsPopUp::ShowRateUs() {
    if (engine::SceneObject* root = CanvasRoot.Get()) {
        // Each showing starts from the default stars, and yes waits for a star when they start unlit.
        updateStarsSprites();
        if (engine::UiButton* yes = ButtonYes.Get()) yes->SetInteractable(StarsOnByDefault);
        root->SetActive(true);
    }
}

void RateUsPopUp::CloseRateUs() {
    if (engine::SceneObject* root = CanvasRoot.Get()) root->SetActive(false);
}

// Leaves the allowed flag alone, so another listed level can ask again.
void RateUsPopUp::ButtonLaterOnClick() {
    if (::AnalyticsManager* analytics = Analytics()) analytics->LogRateUsEvent(std::string("Later"));
    CloseRateUs();
}

void RateUsPopUp::ButtonNoOnClick() {
    SetIsAllowedToShow(false);
    if (::AnalyticsManager* analytics = Analytics()) analytics->LogRateUsEvent(std::string("No"));
    CloseRateUs();
}

void RateUsPopUp::ButtonYesOnClick() {
    SetIsAllowedToShow(false);
    if (::AnalyticsManager* analytics = Analytics()) analytics->LogRateUsEvent(std::string("Yes"));
    // The rating is read from the sprites at the moment of the click. With fewer stars the popup
    // just closes, but the yes is still logged and stored.
    if (IsFiveStars()) {
        const GeneralEditor& general = Settings().General;
        ZorvikSDKSlim::Utils::OpenUrlStore(general.StorePackageId, general.AppStoreId);
    }
    CloseRateUs();
}

void RateUsPopUp::StarButtonOnClick(engine::UiButton& i_Button) {
    if (engine::UiButton* yes = ButtonYes.Get()) yes->SetInteractable(true);
    // The button's place among its siblings is the rating, so the buttons must stand in the order
    // of Stars, starting at 0. A click on the third has rank 2: stars 0 to 2 light up, 3 and 4 go
    // dark.
    const int rank = i_Button.Object().SiblingIndex();
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (engine::UiImage* star = Stars[i].Get())
            star->SetSprite(static_cast<int>(i) <= rank ? SelectedSchema.StarOn : SelectedSchema.StarOff);
}

void RateUsPopUp::updateStarsSprites() {
    for (const engine::Ref<engine::UiImage>& ref : Stars)
        if (engine::UiImage* star = ref.Get()) star->SetSprite(StarsOnByDefault ? SelectedSchema.StarOn : SelectedSchema.StarOff);
}

void RateUsPopUp::OnEnable() {
    if (engine::UiButton* later = ButtonLater.Get()) m_LaterToken = later->Clicked.Subscribe([this] { ButtonLaterOnClick(); });
    if (engine::UiButton* no = ButtonNo.Get()) m_NoToken = no->Clicked.Subscribe([this] { ButtonNoOnClick(); });
    if (engine::UiButton* yes = ButtonYes.Get()) {
        m_YesToken = yes->Clicked.Subscribe([this] { ButtonYesOnClick(); });
        if (!StarsOnByDefault) yes->SetInteractable(false);
    }
    for (const engine::Ref<engine::UiButton>& ref : StarsButtons) {
        engine::UiButton* button = ref.Get();
        if (!button) continue;
        // The reference is kept beside its token so that OnDisable can skip a button destroyed in
        // the meantime.
        m_StarTokens.emplace_back(ref, button->Clicked.Subscribe([this, button] { StarButtonOnClick(*button); }));
    }
    if (::AnalyticsManager* analytics = Analytics()) analytics->RateUsPopup = this;
}

void RateUsPopUp::OnDisable() {
    if (engine::UiButton* later = ButtonLater.Get()) later->Clicked.Unsubscribe(m_LaterToken);
    if (engine::UiButton* no = ButtonNo.Get()) no->Clicked.Unsubscribe(m_NoToken);
    if (engine::UiButton* yes = ButtonYes.Get()) yes->Clicked.Unsubscribe(m_YesToken);
    for (auto& [ref, token] : m_StarTokens)
        if (engine::UiButton* button = ref.Get()) button->Clicked.Unsubscribe(token);
    // OnEnable appends to this list, so old tokens must not remain for the next round.
    m_StarTokens.clear();
    // Cleared only while it still points here, so another popup that has registered since stays
    // registered.
    if (::AnalyticsManager* analytics = Analytics(); analytics && analytics->RateUsPopup == this)
        analytics->RateUsPopup = nullptr;
}

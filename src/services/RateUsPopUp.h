#pragma once

#include <string>
#include <vector>

#include "analytics/IRateUsPopup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/ePopupMode.h"

// One visual theme of the rate-us popup; at run time only the two star pictures are used.
struct RateUsPopupSchema {
    std::string PanelBg;
    std::string TitleBg;
    engine::Color TitleTextColor;
    std::string StarOn;
    std::string StarOff;
    std::string YesButtonBg;
    engine::Color YesButtonTextColor;
};

// Asks the player to rate the game at chosen levels: five stars and the answers yes, no and later.
// Shown at most once per listed level, never again after yes or no, and only while the remote
// switch allows; a five-star yes opens the game's store page. Main thread only.
class RateUsPopUp : public engine::Component, public IRateUsPopup {
public:
    static constexpr const char* k_BlackListKey = "RateUsLevelsBlackList";
    static constexpr const char* k_AllowedKey = "IsAllowedToShow";

    engine::Ref<engine::UiButton> ButtonLater;
    engine::Ref<engine::UiButton> ButtonNo;
    engine::Ref<engine::UiButton> ButtonYes;
    engine::Ref<engine::SceneObject> CanvasRoot;
    std::vector<RateUsPopupSchema> Schemas;
    RateUsPopupSchema SelectedSchema;
    bool StarsOnByDefault = false;
    engine::Ref<engine::UiImage> PanelBg;
    engine::Ref<engine::UiImage> TitleBg;
    engine::Ref<engine::UiLabel> TitleText;
    std::vector<engine::Ref<engine::UiImage>> Stars;
    std::vector<engine::Ref<engine::UiButton>> StarsButtons;
    engine::Ref<engine::UiImage> YesButtonBg;
    engine::Ref<engine::UiLabel> YesButtonTextColor;
    std::string Message = "This field is missing a reference.";

    ePopupMode RateUsPopupMode() const;
    std::vector<int> RateUsLevels() const;
    bool IsRateUsEnabled() const;
    std::string RateUsLevelsBlackList() const;
    void SetRateUsLevelsBlackList(const std::string& i_Value);
    bool IsAllowedToShow() const;
    void SetIsAllowedToShow(bool i_Value);
    // Every star is lit.
    bool IsFiveStars() const;
    bool IsShown() const;

    bool TryShowRateUsOnSpecificLevel(int i_LevelId, ePopupMode i_PopupMode) override;
    void ShowRateUs();
    void CloseRateUs();
    void ButtonLaterOnClick();
    void ButtonNoOnClick();
    void ButtonYesOnClick();
    void StarButtonOnClick(engine::UiButton& i_Button);
    bool isRateUsLevelBlackListed(int i_LevelId) const;
    void addRateUsLevelBlackList(int i_LevelId);
    void updateStarsSprites();
    void onStarsDefaultStateChange() { updateStarsSprites(); }
    void OnSelectedSchema() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::string Fragment(int i_LevelId) { return "_" + std::to_string(i_LevelId) + "_"; }

    bool m_RepaintCanvas = false;
    bool m_IsShownRateUs = false;
    engine::Event<>::Token m_LaterToken = 0;
    engine::Event<>::Token m_NoToken = 0;
    engine::Event<>::Token m_YesToken = 0;
    std::vector<std::pair<engine::Ref<engine::UiButton>, engine::Event<>::Token>> m_StarTokens;
};

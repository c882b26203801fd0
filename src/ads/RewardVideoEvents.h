#pragma once

#include <string>

#include "ads/AdCallbackTypes.h"
#include "ads/AdEvent.h"

// The callback set of a rewarded-video request: the placement and the listeners of its outcomes.
class RewardVideoEvents {
public:
    RewardVideoEvents() = default;
    RewardVideoEvents(const RewardVideoEvents&) = delete;
    RewardVideoEvents& operator=(const RewardVideoEvents&) = delete;

    std::string PlacementId = std::string(k_NoPlacement);
    AdEvent<RewardVideoEvents, RewardVideoSuccess> SuccessEvent;
    AdEvent<RewardVideoEvents, RewardVideoOpen> OpenEvent;
    AdEvent<RewardVideoEvents, RewardVideoClose> CloseEvent;
    AdEvent<RewardVideoEvents, RewardVideoFail> FailEvent;

    // Each raises its list with PlacementId.
    void OnSuccess();
    void OnOpened();
    void OnClosed(bool i_IsRVSuccess);
    void OnFailed(const IAdNetworkError& i_AdNetworkError);

    // Prepares the set for one request: the global listeners, then the given callbacks (an empty
    // one adds nothing), and the placement unless it is "None".
    void ResetCallbacks(const RewardVideoEvents& i_GlobalEvents, RewardVideoSuccess::Handler i_SuccessCallback = {},
                        RewardVideoOpen::Handler i_OpenCallback = {}, RewardVideoClose::Handler i_CloseCallback = {},
                        RewardVideoFail::Handler i_FailCallback = {},
                        const std::string& i_PlacementId = std::string(k_NoPlacement));

    // Appends (or, with i_Append false, takes over) the source's listeners; PlacementId stays.
    void InjectCallBacks(const RewardVideoEvents& source, bool i_Append = true);
};

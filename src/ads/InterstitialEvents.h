#pragma once

#include <string>

#include "ads/AdCallbackTypes.h"
#include "ads/AdEvent.h"

// The callback set of an interstitial request: the placement and the listeners of its outcomes.
class InterstitialEvents {
public:
    InterstitialEvents() = default;
    InterstitialEvents(const InterstitialEvents&) = delete;
    InterstitialEvents& operator=(const InterstitialEvents&) = delete;

    std::string PlacementId = std::string(k_NoPlacement);
    AdEvent<InterstitialEvents, InterstitialOpen> OpenEvent;
    AdEvent<InterstitialEvents, InterstitialClose> CloseEvent;
    AdEvent<InterstitialEvents, InterstitialShown> ShownEvent;
    AdEvent<InterstitialEvents, InterstitialShownFail> ShownFailEvent;

    // Each raises its list with PlacementId.
    void OnOpened();
    void OnClosed();
    void OnShownSuccess();
    void OnShownFailed(const IAdNetworkError& i_AdNetworkError);

    // Prepares the set for one request: the global listeners, then the given callbacks (an empty
    // one adds nothing), and the placement unless it is "None".
    void ResetCallbacks(const InterstitialEvents& i_GlobalEvents, InterstitialShown::Handler i_InterstitialShown = {},
                        InterstitialOpen::Handler i_InterstitialOpen = {},
                        InterstitialClose::Handler i_InterstitialClose = {},
                        InterstitialShownFail::Handler i_InterstitialShownFail = {},
                        const std::string& i_PlacementId = std::string(k_NoPlacement));

    // Appends (or, with i_Append false, takes over) the source's listeners; PlacementId stays.
    void InjectCallBacks(const InterstitialEvents& source, bool i_Append = true);
};

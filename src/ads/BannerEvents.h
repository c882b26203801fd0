#pragma once

#include <string>

#include "ads/AdCallbackTypes.h"
#include "ads/AdEvent.h"

// The callback set of a banner request: the placement and the listeners of its outcomes.
class BannerEvents {
public:
    BannerEvents() = default;
    BannerEvents(const BannerEvents&) = delete;
    BannerEvents& operator=(const BannerEvents&) = delete;

    std::string PlacementId = std::string(k_NoPlacement);
    AdEvent<BannerEvents, BannerDestroyed> DestroyedEvent;
    AdEvent<BannerEvents, BannerShown> ShownEvent;
    AdEvent<BannerEvents, BannerHidden> HiddenEvent;
    AdEvent<BannerEvents, BannerFailed> FailedEvent;

    // Each raises its list with PlacementId.
    void OnDestroyed();
    void OnShown();
    void OnHidden();
    void OnFailed(const IAdNetworkError& i_AdNetworkError);

    // Prepares the set for one request: the global listeners, then the given callbacks (an empty
    // one adds nothing), and the placement unless it is "None".
    void ResetCallbacks(const BannerEvents& i_GlobalEvents, BannerShown::Handler i_ShownCallback = {},
                        BannerHidden::Handler i_HiddenCallback = {}, BannerFailed::Handler i_FailedCallback = {},
                        BannerDestroyed::Handler i_DestroyedCallback = {},
                        const std::string& i_PlacementId = std::string(k_NoPlacement));

    // Appends (or, with i_Append false, takes over) the source's listeners; PlacementId stays.
    void InjectCallBacks(const BannerEvents& source, bool i_Append = true);
};

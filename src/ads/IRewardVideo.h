#pragma once

#include <memory>

#include "ads/RewardVideoEvents.h"

// The rewarded-video component of a mediation adapter.
class IRewardVideo {
public:
    virtual ~IRewardVideo() = default;

    // Registers with the ad SDK once it has initialised.
    virtual void Initialize() = 0;
    virtual bool IsRewardVideoAvailable() const = 0;
    // Remembers the set and shows a loaded rewarded video.
    virtual void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents) = 0;
    // Withdraws the video shown for this request if it has not been displayed yet: no callback of
    // the request runs then. A video already on screen plays on. True when it was withdrawn.
    virtual bool WithdrawRewardVideo(const std::shared_ptr<RewardVideoEvents>&) { return false; }
    // Drive the callbacks as if the SDK had reported the named outcome.
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedRewardVideoLoad() = 0;
};

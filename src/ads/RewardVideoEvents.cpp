/*
 * Holds the listener lists that a rewarded video's outcomes run through. A set is first filled, by
 * ResetCallbacks for one request or by InjectCallBacks from another set, and then raised by the
 * component that shows the video. The copies are taken at filling time, so a listener added to the
 * global set later does not reach a set already filled.
 */
#include "ads/RewardVideoEvents.h"

#include <utility>

// The placement is copied before raising: a handler may start a new request on this set, which
// replaces PlacementId, and the remaining handlers must still see the placement of this raise.
void RewardVideoEvents::OnSuccess() {
    const std::string placement = PlacementId;
    SuccessEvent.Raise(placement);
}

void RewardVideoEvents::OnOpened() {
    const std::string placement = PlacementId;
    OpenEvent.Raise(placement);
}

void RewardVideoEvents::OnClosed(bool i_IsRVSuccess) {
    const std::string placement = PlacementId;
    CloseEvent.Raise(placement, i_IsRVSuccess);
}

void RewardVideoEvents::OnFailed(const IAdNetworkError& i_AdNetworkError) {
    const std::string placement = PlacementId;
    FailEvent.Raise(placement, i_AdNetworkError);
}

void RewardVideoEvents::ResetCallbacks(const RewardVideoEvents& i_GlobalEvents,
                                       RewardVideoSuccess::Handler i_SuccessCallback,
                                       RewardVideoOpen::Handler i_OpenCallback,
                                       RewardVideoClose::Handler i_CloseCallback,
                                       RewardVideoFail::Handler i_FailCallback, const std::string& i_PlacementId) {
    // Assigning comes before subscribing: it drops what an earlier request left in the list, so a
    // reused set calls neither old callbacks nor the global listeners twice.
    SuccessEvent.AssignFrom(i_GlobalEvents.SuccessEvent);
    OpenEvent.AssignFrom(i_GlobalEvents.OpenEvent);
    CloseEvent.AssignFrom(i_GlobalEvents.CloseEvent);
    FailEvent.AssignFrom(i_GlobalEvents.FailEvent);
    SuccessEvent.Subscribe(std::move(i_SuccessCallback));
    OpenEvent.Subscribe(std::move(i_OpenCallback));
    CloseEvent.Subscribe(std::move(i_CloseCallback));
    FailEvent.Subscribe(std::move(i_FailCallback));
    // A set reused without a placement keeps its last one: after a request for "shop", a request
    // with "None" still raises "shop".
    if (i_PlacementId != k_NoPlacement) PlacementId = i_PlacementId;
}

void RewardVideoEvents::InjectCallBacks(const RewardVideoEvents& source, bool i_Append) {
    if (i_Append) {
        SuccessEvent.AppendFrom(source.SuccessEvent);
        OpenEvent.AppendFrom(source.OpenEvent);
        CloseEvent.AppendFrom(source.CloseEvent);
        FailEvent.AppendFrom(source.FailEvent);
    } else {
        SuccessEvent.AssignFrom(source.SuccessEvent);
        OpenEvent.AssignFrom(source.OpenEvent);
        CloseEvent.AssignFrom(source.CloseEvent);
        FailEvent.AssignFrom(source.FailEvent);
    }
}

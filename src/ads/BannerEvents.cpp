/*
 * Delivers the outcomes of a banner request to its listeners. ResetCallbacks fills the four lists
 * and the placement before a request, and the raise methods later pass that placement to the
 * matching list. InjectCallBacks merges or swaps listeners without touching the placement.
 */
#include "ads/BannerEvents.h"

#include <utility>

// The placement is copied before raising: a handler may start a new request on this set, which
// replaces PlacementId, and the remaining handlers must still see the placement of this raise.
void BannerEvents::OnDestroyed() {
    const std::string placement = PlacementId;
    DestroyedEvent.Raise(placement);
}

void BannerEvents::OnShown() {
    const std::string placement = PlacementId;
    ShownEvent.Raise(placement);
}

void BannerEvents::OnHidden() {
    const std::string placement = PlacementId;
    HiddenEvent.Raise(placement);
}

void BannerEvents::OnFailed(const IAdNetworkError& i_AdNetworkError) {
    const std::string placement = PlacementId;
    FailedEvent.Raise(placement, i_AdNetworkError);
}

void BannerEvents::ResetCallbacks(const BannerEvents& i_GlobalEvents, BannerShown::Handler i_ShownCallback,
                                  BannerHidden::Handler i_HiddenCallback, BannerFailed::Handler i_FailedCallback,
                                  BannerDestroyed::Handler i_DestroyedCallback, const std::string& i_PlacementId) {
    // Assigning comes first because it replaces the list: it drops the previous request's
    // callbacks, and run after the Subscribe calls it would drop the new ones too.
    ShownEvent.AssignFrom(i_GlobalEvents.ShownEvent);
    HiddenEvent.AssignFrom(i_GlobalEvents.HiddenEvent);
    FailedEvent.AssignFrom(i_GlobalEvents.FailedEvent);
    DestroyedEvent.AssignFrom(i_GlobalEvents.DestroyedEvent);
    ShownEvent.Subscribe(std::move(i_ShownCallback));
    HiddenEvent.Subscribe(std::move(i_HiddenCallback));
    FailedEvent.Subscribe(std::move(i_FailedCallback));
    DestroyedEvent.Subscribe(std::move(i_DestroyedCallback));
    // After a request for "Menu", one with "None" still raises with "Menu"; a set never given a
    // placement raises with "None".
    if (i_PlacementId != k_NoPlacement) PlacementId = i_PlacementId;
}

void BannerEvents::InjectCallBacks(const BannerEvents& source, bool i_Append) {
    if (i_Append) {
        DestroyedEvent.AppendFrom(source.DestroyedEvent);
        ShownEvent.AppendFrom(source.ShownEvent);
        HiddenEvent.AppendFrom(source.HiddenEvent);
        FailedEvent.AppendFrom(source.FailedEvent);
    } else {
        // Replacing discards this set's own listeners, including callbacks added by
        // ResetCallbacks.
        DestroyedEvent.AssignFrom(source.DestroyedEvent);
        ShownEvent.AssignFrom(source.ShownEvent);
        HiddenEvent.AssignFrom(source.HiddenEvent);
        FailedEvent.AssignFrom(source.FailedEvent);
    }
}

/*
 * Delivers the outcomes of an interstitial request to its listeners. ResetCallbacks prepares the
 * lists and the placement for a request, the raise methods then report opening, showing, closing
 * or failure to the matching list, and InjectCallBacks adds or swaps listeners from another set.
 */
#include "ads/InterstitialEvents.h"

#include <utility>

// The placement is copied before raising: a handler may start a new request on this set, which
// replaces PlacementId, and the remaining handlers must still see the placement of this raise.
void InterstitialEvents::OnOpened() {
    const std::string placement = PlacementId;
    OpenEvent.Raise(placement);
}

void InterstitialEvents::OnClosed() {
    const std::string placement = PlacementId;
    CloseEvent.Raise(placement);
}

void InterstitialEvents::OnShownSuccess() {
    const std::string placement = PlacementId;
    ShownEvent.Raise(placement);
}

// The error is handed on by reference along with the placement, so a handler that needs it after
// the raise should keep its own copy.
void InterstitialEvents::OnShownFailed(const IAdNetworkError& i_AdNetworkError) {
    const std::string placement = PlacementId;
    ShownFailEvent.Raise(placement, i_AdNetworkError);
}

void InterstitialEvents::ResetCallbacks(const InterstitialEvents& i_GlobalEvents,
                                        InterstitialShown::Handler i_InterstitialShown,
                                        InterstitialOpen::Handler i_InterstitialOpen,
                                        InterstitialClose::Handler i_InterstitialClose,
                                        InterstitialShownFail::Handler i_InterstitialShownFail,
                                        const std::string& i_PlacementId) {
    // The global listeners replace whatever the last request left, so a reused set does not call
    // the old callbacks again. The caller's callbacks must be subscribed after this, or the
    // assignment would remove them.
    ShownEvent.AssignFrom(i_GlobalEvents.ShownEvent);
    OpenEvent.AssignFrom(i_GlobalEvents.OpenEvent);
    CloseEvent.AssignFrom(i_GlobalEvents.CloseEvent);
    ShownFailEvent.AssignFrom(i_GlobalEvents.ShownFailEvent);
    ShownEvent.Subscribe(std::move(i_InterstitialShown));
    OpenEvent.Subscribe(std::move(i_InterstitialOpen));
    CloseEvent.Subscribe(std::move(i_InterstitialClose));
    ShownFailEvent.Subscribe(std::move(i_InterstitialShownFail));
    // A "None" request following one for "LevelEnd" keeps reporting "LevelEnd".
    if (i_PlacementId != k_NoPlacement) PlacementId = i_PlacementId;
}

// PlacementId is left alone in both modes, so injected listeners receive the placement of this set
// and not that of the source.
void InterstitialEvents::InjectCallBacks(const InterstitialEvents& source, bool i_Append) {
    if (i_Append) {
        OpenEvent.AppendFrom(source.OpenEvent);
        CloseEvent.AppendFrom(source.CloseEvent);
        ShownEvent.AppendFrom(source.ShownEvent);
        ShownFailEvent.AppendFrom(source.ShownFailEvent);
    } else {
        OpenEvent.AssignFrom(source.OpenEvent);
        CloseEvent.AssignFrom(source.CloseEvent);
        ShownEvent.AssignFrom(source.ShownEvent);
        ShownFailEvent.AssignFrom(source.ShownFailEvent);
    }
}

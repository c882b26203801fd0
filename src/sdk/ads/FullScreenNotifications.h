#pragma once

#include <string>

#include "engine/event/Event.h"
#include "sdk/ads/AdError.h"

namespace sdk::ads {

// The notifications of one kind of full-screen advert. The first argument is the unit.
// They are raised on the network's worker thread.
struct FullScreenNotifications {
    engine::Event<const std::string&> OnLoaded;
    engine::Event<const std::string&, const AdError&> OnLoadFailed;
    engine::Event<const std::string&, const AdError&> OnDisplayFailed;
    engine::Event<const std::string&> OnDisplayed;
    engine::Event<const std::string&> OnClicked;
    engine::Event<const std::string&> OnHidden;
};

} // namespace sdk::ads

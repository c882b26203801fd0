#pragma once

namespace sdk::ads {

// The two kinds of full-screen advert.
enum class eAdKind { Interstitial, RewardedVideo };

} // namespace sdk::ads

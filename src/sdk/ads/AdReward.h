#pragma once

#include <string>

namespace sdk::ads {

// What a rewarded video grants when it is watched to the end.
struct AdReward {
    std::string Label; // the placement the video was shown with
    int Amount = 1;
};

} // namespace sdk::ads

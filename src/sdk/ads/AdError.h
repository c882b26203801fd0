#pragma once

#include <string>

#include "sdk/ads/eAdErrorCode.h"

namespace sdk::ads {

// What a load-failed or display-failed notification reports.
struct AdError {
    eAdErrorCode Code = eAdErrorCode::NoFill;
    std::string Message;
};

} // namespace sdk::ads

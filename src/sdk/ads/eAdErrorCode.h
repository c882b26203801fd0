#pragma once

namespace sdk::ads {

// Why a load or a display failed.
enum class eAdErrorCode : int {
    NoFill = 1,         // the network had no advert for the unit
    NetworkError = 2,   // the request did not reach the network
    NotInitialized = 3, // the network is not initialised (or refused its key)
    NotReady = 4,       // a show for a unit that holds no loaded advert
    AdvertShowing = 5,  // a show while another full-screen advert is on screen
    DisplayFailed = 6,  // the advert was loaded but could not be displayed
};

} // namespace sdk::ads

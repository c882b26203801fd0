#pragma once

#include <string>

namespace sdk::attribution {

// What the install-attribution service tells the app. Called on the service's own thread.
class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& i_ConversionData) = 0;
    virtual void onConversionDataFail(const std::string& i_Error) = 0;
    virtual void onAppOpenAttribution(const std::string& i_AttributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& i_Error) = 0;
};

} // namespace sdk::attribution

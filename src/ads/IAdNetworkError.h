#pragma once

#include <string>

// The error record of a failed advert load or display.
class IAdNetworkError {
public:
    IAdNetworkError(int errorCode, std::string errorDescription);

    int getErrorCode() const { return code; }
    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    // "<code> : <description>".
    std::string ToString() const;

    std::string description;
    int code;
};

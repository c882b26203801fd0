/*
 * Stores an ad error and formats it, so code 3 with "no fill" reads "3 : no fill".
 */
#include "ads/IAdNetworkError.h"

#include <utility>

IAdNetworkError::IAdNetworkError(int errorCode, std::string errorDescription)
    : description(std::move(errorDescription)), code(errorCode) {}

std::string IAdNetworkError::ToString() const { return std::to_string(code) + " : " + description; }

#pragma once

#include "analytics/AnalyticsManagerBase.h"

// The game's analytics manager; the framework's base does all the work.
class AnalyticsManager : public ZorvikSDKSlim::AnalyticsManagerBase {};

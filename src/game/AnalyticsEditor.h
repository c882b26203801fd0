#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The analytics group of the project settings: the allowed custom-dimension values of the
// game-analytics service, and the deployment configuration of the social and game-analytics
// services. The token and the keys are secrets handed to their service only, never logged, shown
// or recorded; the social app ids are public and travel with the events.
class AnalyticsEditor {
public:
    std::vector<std::string> GameEventsCustomDimensions01{"ConfigVersion_0.1", "ConfigVersion_0.1.0", "ConfigVersion_0.2",
                                                          "ConfigVersion_0.2.0", "ConfigVersion_0.3", "ConfigVersion_0.3.0"};
    std::vector<std::string> GameEventsCustomDimensions02{"LevelComplete_1", "LevelComplete_2", "LevelComplete_3",
                                                          "LevelComplete_4", "LevelComplete_5", "LevelComplete_10"};
    std::vector<std::string> GameEventsCustomDimensions03;
    std::vector<std::string> SocialAppIds;
    std::string SocialClientToken;
    std::string GameEventsGameKey;
    std::string GameEventsSecretKey;
    // Where the services also send their records in batches (http or https); empty: only the
    // local records are kept. The queue of records waiting for it holds at most this many bytes.
    std::string CollectorUrl;
    int32_t CollectorQueueBytes = 4 * 1024 * 1024;
};

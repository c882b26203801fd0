/*
 * Holds the service switches as single bits that combine with | and are tested with HasFlag; ALL
 * is 4 + 8 + 16 + 32 = 60.
 */
#pragma once

// Which analytics services run; a set of flags.
enum class eAnalyticsServices : int {
    WebAnalytics = 4,
    AppAnalytics = 8,
    GameEventsService = 16,
    SocialEvents = 32,
    ALL = 60,
};

constexpr eAnalyticsServices operator|(eAnalyticsServices a, eAnalyticsServices b) {
    return static_cast<eAnalyticsServices>(static_cast<int>(a) | static_cast<int>(b));
}

// Needs every bit of i_Flag, so a combined flag matches only when all its parts are set.
constexpr bool HasFlag(eAnalyticsServices i_Set, eAnalyticsServices i_Flag) {
    return (static_cast<int>(i_Set) & static_cast<int>(i_Flag)) == static_cast<int>(i_Flag);
}

/*
 * Gives every new notification a handler that does nothing.
 */
#include "ads/AdNotification.h"

AdNotification::AdNotification() { Subscribe([] {}); }

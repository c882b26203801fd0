/*
 * Clamps the content's x; with LimitMin 0 and LimitMax -500, -620 becomes -500.
 */
#include "ui/MapScroll.h"

void MapScroll::CheckLimit() {
    if (!Content) return;
    if (Content->AnchoredPosition().x > LimitMin) Content->SetAnchoredPosition({LimitMin, 0.0f});
    if (Content->AnchoredPosition().x < LimitMax) Content->SetAnchoredPosition({LimitMax, 0.0f});
}

/*
 * Slides a panel vertically between its position at creation and a point below the screen.
 * OnCreate stores the resting place that ShowPanel later moves to, so it has to run before the
 * first showing. Each slide ends in a callback: showing restores the edge offsets, hiding switches
 * the object off.
 */
#include "ui/HideShowTween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiScreenSize.h"
#include "ui/WidgetPlacement.h"

void HideShowTween::OnCreate() {
    if (!Panel) return;
    OffsetMax = Panel->OffsetMax();
    OffsetMin = Panel->OffsetMin();
    InitialPose = Panel->Object().Position();
}

void HideShowTween::OnEnable() { ShowPanel(); }

// A screen 1080 high gives -540.
float HideShowTween::HiddenY() { return -static_cast<float>(engine::UiScreenSize::Height() / 2); }

void HideShowTween::ShowPanel() {
    engine::UiRect* panel = Panel.Get();
    if (!panel) return;
    engine::SceneObject& node = panel->Object();
    engine::Vec3 hidden = node.Position();
    hidden.y = HiddenY();
    WidgetPlacement::SetPosition(node, hidden);
    // The callback holds a reference instead of a bare this and checks it, as the component may be
    // gone when the slide ends.
    engine::Ref<HideShowTween> self(this);
    WidgetPlacement::MoveY(GetWorld().Tweens(), node, false, InitialPose.y, k_SlideSeconds).OnComplete([self] {
        if (HideShowTween* live = self.Get()) live->SnapToPosition();
    });
}

void HideShowTween::HidePanel() {
    engine::UiRect* panel = Panel.Get();
    if (!panel) return;
    engine::Ref<HideShowTween> self(this);
    WidgetPlacement::MoveY(GetWorld().Tweens(), panel->Object(), false, HiddenY(), k_SlideSeconds).OnComplete([self] {
        if (HideShowTween* live = self.Get()) live->DisablePanel();
    });
}

void HideShowTween::DisablePanel() { Object().SetActive(false); }

void HideShowTween::SnapToPosition() {
    if (!Panel) return;
    Panel->SetOffsetMax(OffsetMax);
    Panel->SetOffsetMin(OffsetMin);
}

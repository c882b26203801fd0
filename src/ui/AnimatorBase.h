#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace ZorvikSDKSlim {

// A restartable animation of one value of its object: it starts over whenever the object is
// enabled (with PlayOnEnable), returns to the initial value on every enable and every game reset,
// and stops when disabled. A subclass stores the initial value at creation, puts it back in
// ResetValues and builds its tween in StartAnimation, each after the base version.
class AnimatorBase : public engine::Component {
public:
    static constexpr int k_NoId = -9999;

    // The tween id given to the animation; k_NoId gives none.
    int Id = k_NoId;
    bool PlayOnEnable = false;
    // The target is an offset from the value at the start.
    bool IsRelative = false;
    // Draws StartTime at creation.
    bool RandomStartTime = false;
    // Fraction of Duration at which the animation starts; used only strictly between 0 and 1.
    float StartTime = 0.0f;
    // Seconds per loop.
    float Duration = 1.0f;
    engine::Ease Ease = engine::Ease::Linear;
    engine::LoopKind LoopType = engine::LoopKind::Restart;
    // Applied by the scaler only.
    engine::TweenUpdate UpdateType = engine::TweenUpdate::Normal;
    bool UpdateFrameIndependant = false;
    // -1 loops without end.
    int LoopCount = -1;
    engine::TweenHandle Tween;

    int ExecutionOrder() const override;
    bool IsPlaying() const { return m_IsPlaying; }

    virtual void SetRestartAction() {}
    virtual void ResetValues();
    virtual void StartAnimation();
    virtual void StopAnimation();
    virtual void SetId(engine::Tween* i_Tween);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // The settings every subclass's tween takes, in order: ease, relative mode (when
    // i_ApplyRelative), loops; then it becomes Tween, gets the id and jumps to StartTime.
    // i_Adjust runs between the loops and the id, for a subclass's own setting.
    void Launch(engine::Tween& i_Tween, bool i_ApplyRelative = true,
                const std::function<void(engine::Tween&)>& i_Adjust = {});

private:
    // Completes the tweens of the object's position node: its transform and its rectangle.
    void CompleteOwnTweens();

    bool m_IsPlaying = false;
    engine::Connection m_GameReset;
};

} // namespace ZorvikSDKSlim

#pragma once

#include <functional>
#include <vector>

#include "duel/eTags.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/IContactReceiver.h"

namespace ZorvikSDKSlim {

// Trigger bookkeeping: a touching object whose tag is one of TagsToCheck switches the trigger
// active, and one leaving switches it inactive again; each change calls its callback when set.
class TriggerCheckBase : public engine::Component, public engine::IContactReceiver {
public:
    std::vector<eTags> TagsToCheck;
    bool IsActive = false;
    std::function<void()> OnIsActive;
    std::function<void()> OnIsNotActive;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsInsideTrigger;

    // The editor's reset: inactive with nobody inside.
    void Reset();

protected:
    void OnTriggerEntered(const engine::ContactInfo& i_Contact) override;
    void OnTriggerStayed(const engine::ContactInfo& i_Contact) override;
    void OnTriggerExited(const engine::ContactInfo& i_Contact) override;

private:
    bool IsChecked(std::string_view i_Tag) const;
    void Entered(const engine::ContactInfo& i_Contact);
};

} // namespace ZorvikSDKSlim

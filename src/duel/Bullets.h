#pragma once

#include "engine/core/Component.h"

// A row of bullet models on the gun; animation events hide them one by one from the last.
class Bullets : public engine::Component {
public:
    // The last visible bullet of the row.
    int CurrentBulletIndex = 0;

    void RemoveBullet();

protected:
    void OnStart() override;
};

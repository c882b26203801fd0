/*
 * Checks that a SoundOnShow component plays its clip when an object it watches is switched on
 * while its holder is in view. SetUp() launches the sound service, then builds a holder with the
 * cue and two inactive chambers. Tests switch chambers, step a frame so the cue can notice, and
 * count the starts with Loads().
 */
#include "SoundServiceFixture.h"

#include <algorithm>

#include "services/SoundOnShow.h"

namespace {

// A barrel-like holder whose chambers switch on as bullets go in, with a cue on the holder.
class SoundOnShowTest : public SoundServiceFixture {
protected:
    void SetUp() override {
        SoundServiceFixture::SetUp();
        Launch();
        holder = &world.CreateObject("Holder");
        cue = &holder->AddComponent<SoundOnShow>();
        cue->Clip = Clip("Load", 0.25f);
        for (const char* name : {"Chamber0", "Chamber1"}) {
            engine::SceneObject& chamber = world.CreateObject(name, holder);
            chamber.SetActive(false);
            cue->Watched.emplace_back(&chamber);
            chambers.push_back(&chamber);
        }
        // The cue gets a frame with both chambers off before a test begins; clearing then empties
        // the record of starts.
        world.Step(k_Dt);
        output->Clear();
    }
    // Counts audible starts since the last Clear(), so a cue that has already ended still counts
    // while one played on a muted source does not.
    long Loads() const {
        const std::vector<std::string> started = output->StartedAudible();
        return std::count(started.begin(), started.end(), "Load");
    }

    engine::SceneObject* holder = nullptr;
    SoundOnShow* cue = nullptr;
    std::vector<engine::SceneObject*> chambers;
};

TEST_F(SoundOnShowTest, SwitchingAnObjectOnInViewSoundsOnceOnTheEffectsSource) {
    chambers[0]->SetActive(true);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 1);
    EXPECT_TRUE(game->IsPlaying());
    chambers[1]->SetActive(true);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 2);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 2) << "staying on makes no further sound";
}

TEST_F(SoundOnShowTest, ObjectsSwitchedOnTogetherSoundOnce) {
    chambers[0]->SetActive(true);
    chambers[1]->SetActive(true);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(SoundOnShowTest, ComingBackIntoViewWithTheHolderStaysQuiet) {
    chambers[0]->SetActive(true);
    world.Step(k_Dt);
    holder->SetActive(false);
    world.Step(k_Dt);
    // Changed while out of view: emptied and filled again.
    chambers[0]->SetActive(false);
    // This chamber goes from off to on while the holder is off, which must stay silent when the
    // holder returns.
    chambers[1]->SetActive(true);
    holder->SetActive(true);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 1);
    // In view again, its own switch counts once more.
    chambers[0]->SetActive(true);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(SoundOnShowTest, TheEffectsSwitchSilencesTheCue) {
    sound->SetSFXMute(true);
    chambers[0]->SetActive(true);
    world.Step(k_Dt);
    EXPECT_EQ(Loads(), 0);
    EXPECT_TRUE(game->IsPlaying()) << "played on the muted effects source";
}

} // namespace

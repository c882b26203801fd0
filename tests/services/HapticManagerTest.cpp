/*
 * Checks which haptic requests become pulses, and with which flags and log lines. The tests launch
 * the services through the shared sound fixture, make requests by type or by pattern, and read the
 * pulses back from the haptics layer's static record. A table of switch settings covers
 * permission, and the other tests run with the fixture's defaults.
 */
#include "SoundServiceFixture.h"

#include "sdk/haptics/eHapticPattern.h"

namespace {

using HapticManagerTest = SoundServiceFixture;
using Names = std::vector<std::string>;
using sdk::haptics::eHapticPattern;

// One row of switches and the outcome. The three rows that expect no pulse each turn off a single
// switch, which shows that any one of them is enough to block.
struct PermissionCase {
    const char* Name;
    bool Registry;
    bool IsHapticEnabled;
    int StoredVibration; // -1: not stored, so on
    bool Pulses;
};

class HapticPermissionTest : public SoundServiceFixture, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(HapticPermissionTest, PulsesOnlyWhileTheRegistryAndBothSwitchesAllowThem) {
    const PermissionCase& c = GetParam();
    // Stored before the launch, so the services start with the value already there, as after an
    // earlier run.
    if (c.StoredVibration >= 0) world.Store().SetInt("IsVibrationOn", c.StoredVibration);
    Launch(c.Registry);
    if (managers) managers->IsHapticEnabled = c.IsHapticEnabled;
    // Both overloads are called, so a permission check missing from either one shows up.
    haptics->Haptic(eHapticType::Success);
    haptics->Haptic(eHapticPattern::Warning);
    EXPECT_EQ(Pulses(), c.Pulses ? (Names{"Success", "Warning"}) : Names{});
    if (!c.Registry) {
        EXPECT_TRUE(Managers::IsInstanceNull()) << "asking must not create a registry";
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, HapticPermissionTest,
                         ::testing::Values(PermissionCase{"AllowedByDefault", true, true, -1, true},
                                           PermissionCase{"VibrationStoredOn", true, true, 1, true},
                                           PermissionCase{"VibrationStoredOff", true, true, 0, false},
                                           PermissionCase{"RegistrySwitchOff", true, false, 1, false},
                                           PermissionCase{"NoRegistry", false, true, 1, false}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST_F(HapticManagerTest, EachKindReachesItsPulseAndAnUnknownOneVibrates) {
    Launch();
    // The order of the expected names pins the enum's numbers: 0 is Selection, 6 is HeavyImpact,
    // and 7 falls through to the plain vibration.
    for (int kind = 0; kind <= 7; ++kind) haptics->Haptic(static_cast<eHapticType>(kind));
    EXPECT_EQ(Pulses(), (Names{"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                               "HeavyImpact", "Vibrate"}));
}

TEST_F(HapticManagerTest, GeneralPulsePassesItsFlagsAndNoneGivesNothing) {
    Launch();
    haptics->Haptic(eHapticPattern::HeavyImpact, true, false);
    haptics->Haptic(eHapticPattern::None, true, true);
    ASSERT_EQ(sdk::haptics::Haptics::Pulses().size(), 1u);
    const auto& pulse = sdk::haptics::Haptics::Pulses()[0];
    EXPECT_EQ(pulse.Kind, "HeavyImpact");
    EXPECT_TRUE(pulse.DefaultToRegularVibrate);
    EXPECT_FALSE(pulse.AllowVibrationOnLegacyDevices);
}

TEST_F(HapticManagerTest, EveryPulseWritesOneLogLine) {
    Launch();
    std::vector<std::string> lines;
    engine::Log::SetEnabled(true);
    // Set after the launch so that start-up lines are not collected, and cleared below because it
    // writes to a local vector.
    engine::Log::SetSink([&](engine::Log::Level, std::string_view i_Line) { lines.emplace_back(i_Line); });
    haptics->Haptic(eHapticType::Success);
    haptics->Haptic(static_cast<eHapticType>(9));
    engine::Log::SetSink({});
    EXPECT_EQ(lines, (Names{"haptics: Success pulse", "haptics: default vibration"}));
}

} // namespace

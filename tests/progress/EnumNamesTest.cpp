/*
 * Checks the conversions between the shared game enums and their text: number to name, name to
 * value and number to value. Names must match the enumerators letter for letter, odd spellings
 * included, and a number without an enumerator turns into its own digits. Parsing is stricter and
 * gives an empty optional for whatever it does not recognise. The helper template casts a plain
 * int to the enum, so the tests can probe defined and undefined values alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shared/AdType.h"
#include "game/shared/AdsLoadingStatus.h"
#include "game/shared/AnimalNames.h"
#include "game/shared/AttributionType.h"
#include "game/shared/CarIdByName.h"
#include "game/shared/CarNames.h"
#include "game/shared/MissionType.h"
#include "game/shared/PlayerStatus.h"
#include "game/shared/ScenesName.h"

namespace {

using namespace game;

template <class E>
std::string Name(int value) {
    return NameOf(static_cast<E>(value));
}

TEST(EnumNames, NamesAreTheEnumeratorsExactly) {
    struct Case {
        // Held as a string so that EXPECT_EQ compares characters; two const char pointers would be
        // compared by address.
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {Name<PlayerStatus>(0), "ThirdPerson"},
        {Name<PlayerStatus>(6), "WheelMode"},
        {Name<MissionType>(4), "CheckPoint"},
        {Name<MissionType>(6), "GangstersKill"},
        {Name<AdsLoadingStatus>(3), "NoInventory"},
        {Name<AdType>(5), "RewardedInterstitial"},
        {Name<AnimalNames>(8), "Comodo_dragon"},
        {Name<AnimalNames>(11), "Hyena"},
        {Name<CarNames>(0), "Car1"},
        {Name<CarNames>(31), "Car32"},
        {Name<CarNames>(32), "MonsterCar"},
        {Name<CarNames>(52), "monstervan"},
        {Name<CarNames>(55), "SandTruck"},
        {Name<CarIdByName>(0), "Porsche911"},
        {Name<CarIdByName>(34), "T_Bus"},
        {Name<CarIdByName>(45), "Tank"},
        {Name<CarIdByName>(61), "Bike_Super_Duke_R"},
        {Name<CarIdByName>(69), "Brown_Hair_Character"},
        {Name<ScenesName>(0), "MainMenu"},
        {Name<ScenesName>(15), "Fail"},
        {Name<ScenesName>(16), "Pause"},
        {Name<ScenesName>(21), "FreeCoinsPanel"},
        {Name<ScenesName>(30), "Success_CharacterSelection"},
        {Name<AttributionType>(2), "Mintegral"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);

    // The count is one past the last index: SandTruck is 55, so CarNames has 56 entries.
    EXPECT_EQ(EnumCount<CarNames>(), 56u);
    EXPECT_EQ(EnumCount<CarIdByName>(), 70u);
    EXPECT_EQ(EnumCount<ScenesName>(), 31u);
    EXPECT_STREQ(game::ToString(AdType::AppOpen), "AppOpen");
}

TEST(EnumNames, UndefinedValuesReadAsTheirNumber) {
    EXPECT_EQ(Name<CarNames>(56), "56");
    EXPECT_EQ(Name<PlayerStatus>(-1), "-1");
    EXPECT_EQ(Name<ScenesName>(1000), "1000");
    // The text stays valid: callers keep it, analytics queues it.
    const char* first = NameOf(static_cast<AdType>(99));
    const char* again = NameOf(static_cast<AdType>(99));
    // Comparing the pointers shows that the second call hands back the same text instead of
    // building another.
    EXPECT_EQ(first, again);
    EXPECT_STREQ(first, "99");
}

TEST(EnumNames, ParsingTakesOnlyExactNamesAndDefinedValues) {
    EXPECT_EQ(EnumFromName<CarNames>("roadroler"), CarNames::roadroler);
    EXPECT_EQ(EnumFromName<CarIdByName>("Tank"), CarIdByName::Tank);
    EXPECT_EQ(EnumFromName<CarNames>("Tank"), CarNames::Tank);
    // The enumerator at 52 is spelled monstervan, so a match that ignored case would succeed here
    // and fail the test.
    EXPECT_FALSE(EnumFromName<CarNames>("MonsterVan").has_value());
    EXPECT_FALSE(EnumFromName<PlayerStatus>("").has_value());
    EXPECT_EQ(EnumFromInt<MissionType>(5), MissionType::PoliceEscape);
    // GangstersKill is 6, so 7 is the first number above the range to be refused.
    EXPECT_FALSE(EnumFromInt<MissionType>(7).has_value());
    EXPECT_FALSE(EnumFromInt<MissionType>(-1).has_value());
}

}  // namespace

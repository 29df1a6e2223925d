/*
 * Drives a health component through damage, healing, reset and a forced dead state. Two listeners
 * record into the fixture how often death was raised and which health values were reported, so the
 * tests can check the events as well as the final numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "packages/tps/Health.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using packages::Health;

class HealthTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        health = GameObject::Create("enemy")->AddComponent<Health>();
        health->onDead.AddListener([this] { ++deaths; });
        health->onHealthChanged.AddListener([this](float v) { changes.push_back(v); });
        // The first step fills currentHealth, so the tests start from a full 100.
        step();
    }
    Health* health = nullptr;
    int deaths = 0;
    std::vector<float> changes;
};

TEST_F(HealthTest, DiesOnceAtZero) {
    health->TakeDamage(30);
    EXPECT_FLOAT_EQ(health->currentHealth, 70);
    EXPECT_FALSE(health->isDead());
    health->TakeDamage(0);
    health->TakeDamage(-10);
    health->TakeDamage(100);
    EXPECT_FLOAT_EQ(health->currentHealth, 0);
    EXPECT_TRUE(health->isDead());
    health->TakeDamage(5);
    EXPECT_EQ(deaths, 1);
    // 100 - 30 = 70, then 70 - 100 stops at 0. Zero damage, negative damage and damage after death
    // report nothing.
    EXPECT_EQ(changes, (std::vector<float>{70, 0}));
}

TEST_F(HealthTest, HealingIsCappedAndOnlyResetRevives) {
    health->TakeDamage(50);
    health->AddHealth(80);
    // 50 + 80 would be 130; the maximum cuts it to 100.
    EXPECT_FLOAT_EQ(health->currentHealth, 100);

    health->TakeDamage(100);
    health->AddHealth(40);
    EXPECT_TRUE(health->isDead());
    health->ResetHealth();
    EXPECT_FALSE(health->isDead());
    EXPECT_FLOAT_EQ(health->currentHealth, 100);
    health->TakeDamage(100);
    // ResetHealth also re-arms the death event, so a second death counts.
    EXPECT_EQ(deaths, 2);
}

TEST_F(HealthTest, MarkingDeadRaisesNothing) {
    health->SetDead(true);
    EXPECT_TRUE(health->isDead());
    health->TakeDamage(100);
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(health->currentHealth, 100);
}

TEST_F(HealthTest, StartsFullAtItsConfiguredMaximum) {
    auto* tank = GameObject::Create("tank")->AddComponent<Health>();
    // Must be set before the step that fills currentHealth from it.
    tank->maxHealth = 250;
    step();
    EXPECT_FLOAT_EQ(tank->currentHealth, 250);
}

}  // namespace

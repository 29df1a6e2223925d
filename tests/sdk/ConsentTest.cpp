/*
 * Tests the consent flow against the ads simulator: request an update, load a form, show it, then
 * check the status. The calls answer through callbacks that arrive only as engine time moves, so
 * the fixture's helpers start a call, advance the clock and hand back what the callback delivered.
 * An empty FormError means success throughout. The status lives in the engine's settings store,
 * and the tests check both the status calls and the stored key.
 */
#include <gtest/gtest.h>

#include "engine/store/SettingsStore.h"
#include "sdk/ads/AdsSimulator.h"
#include "sdk/ads/ConsentForm.h"
#include "sdk/ads/ConsentInformation.h"
#include "sdk/ads/MobileAds.h"
#include "support/EngineFixture.h"
#include "tests/sdk/SdkProbe.h"

namespace {

using namespace sdk::ads;

class ConsentTest : public testsupport::EngineTest {
protected:
    // Makes the simulator treat the user as being in the EEA; with default parameters the status
    // becomes NotRequired instead.
    static ConsentRequestParameters Eea() {
        ConsentRequestParameters p;
        p.consentDebugSettings.debugGeography = DebugGeography::Eea;
        return p;
    }
    // The callback writes to a local by reference, so it must run before this returns; half a
    // second is enough. The count covers every "updated" hit since the last probe.Clear(), so a
    // test that calls this twice has to clear the probe in between.
    std::optional<FormError> Update(const ConsentRequestParameters& p) {
        std::optional<FormError> result;
        ConsentInformation::Update(p, [&](std::optional<FormError> e) {
            probe.Add("updated");
            result = std::move(e);
        });
        advance(0.5);
        EXPECT_EQ(probe.Count("updated"), 1);
        return result;
    }
    // Returns null on failure and puts the reason in error. On success error is overwritten with
    // an empty value, so an older error doesn't linger.
    std::shared_ptr<ConsentForm> LoadForm(std::optional<FormError>& error) {
        std::shared_ptr<ConsentForm> form;
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> e) {
            form = std::move(f);
            error = std::move(e);
        });
        advance(0.5);
        return form;
    }
    sdktest::Probe probe{engine()};
};

TEST_F(ConsentTest, AnEeaUserIsAskedOnceAndTheAnswerIsKeptInTheSettingsStore) {
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    EXPECT_FALSE(Update(Eea()));
    // The callback doesn't run on the test's own thread, even though the test is what moves the
    // clock.
    EXPECT_NE(probe.hits()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    ASSERT_TRUE(ConsentInformation::IsConsentFormAvailable());

    std::optional<FormError> error;
    auto form = LoadForm(error);
    // The message is evaluated only when the assertion fails, so error is not dereferenced on
    // success, when it is empty.
    ASSERT_TRUE(form) << error->ToString();
    bool dismissed = false;
    form->Show([&](std::optional<FormError> e) {
        EXPECT_FALSE(e);
        dismissed = true;
    });
    // The simulated user answers after one second: nothing has happened at 0.5, and at 1.5 the
    // form is closed.
    advance(0.5);
    EXPECT_FALSE(dismissed) << "the user takes a second";
    advance(1);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    // 3 is the number Obtained is stored as; the next test writes it directly to get the same
    // status.
    EXPECT_EQ(engine().prefs().GetInt(AdsSimulator::kConsentStatusKey), 3);

    probe.Clear();
    // A new update for the same region must not put the status back to Required once the user has
    // answered.
    EXPECT_FALSE(Update(Eea()));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);

    // A form can be shown only once. The refusal comes within 0.1 seconds, without the wait for a
    // user.
    form->Show([&](std::optional<FormError> e) { error = e; });
    advance(0.1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, FormErrorCode::FormAlreadyUsed);
}

TEST_F(ConsentTest, TheStoredStatusIsReadAtStartAndResetForgetsIt) {
    engine::Engine next(DefaultOptions());
    // Written before the first status query, which then finds it. The static ConsentInformation
    // calls work on this newer engine and not on the fixture's, as the removed key below confirms.
    next.prefs().SetInt(AdsSimulator::kConsentStatusKey, 3);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    ConsentInformation::Reset();
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(next.prefs().HasKey(AdsSimulator::kConsentStatusKey));
}

TEST_F(ConsentTest, OutsideTheEeaNoConsentIsNeededAndNoFormLoads) {
    EXPECT_FALSE(Update({}));
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    std::optional<FormError> error;
    // No form exists for a user who needs no consent, so loading reports FormUnavailable instead
    // of handing out a form.
    EXPECT_FALSE(LoadForm(error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, FormErrorCode::FormUnavailable);
}

TEST_F(ConsentTest, OfflineUpdatesAndLoadsFail) {
    MobileAds::SetNetworkAvailable(false);
    auto error = Update(Eea());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, FormErrorCode::Network);
    // A failed update leaves the status as it was; it isn't taken as NotRequired.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    std::optional<FormError> loadError;
    EXPECT_FALSE(LoadForm(loadError));
    EXPECT_EQ(loadError->errorCode, FormErrorCode::Network);
}

TEST_F(ConsentTest, AUserWhoDismissesTheFormWithoutChoosingStaysRequired) {
    AdsConfig c = AdsConfig::Default();
    // Starts from the default configuration and changes only this, so the form still opens and
    // closes but no choice is stored. Closing it reports to the callback as usual, so a caller
    // must look at the status to learn whether consent was given.
    c.consent.userDecides = false;
    MobileAds::Configure(c);
    Update(Eea());
    std::optional<FormError> error;
    auto form = LoadForm(error);
    ASSERT_TRUE(form);
    bool dismissed = false;
    form->Show([&](std::optional<FormError>) { dismissed = true; });
    advance(2);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

}  // namespace

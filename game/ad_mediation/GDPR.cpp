/*
 * Asks for advertising consent through a chain of SDK callbacks: update the consent information,
 * load a form, show it. Each callback hands its work to the main thread through OnMain and holds a
 * Ref, so a step that arrives after the component is gone is dropped. An error at any step is
 * logged and ends the chain.
 */
#include "game/ad_mediation/GDPR.h"

#include "engine/log/Log.h"
#include "sdk/ads/ConsentForm.h"
#include "sdk/ads/ConsentInformation.h"
#include "game/ad_mediation/SdkHandoff.h"

namespace game {

using SdkHandoff::OnMain;

void GDPR::Start() {
    sdk::ads::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.consentDebugSettings.debugGeography = sdk::ads::DebugGeography::Eea;
    engine::Ref<GDPR> self(this);
    sdk::ads::ConsentInformation::Update(request, [self](std::optional<sdk::ads::FormError> error) {
        OnMain(self, [error](GDPR& gdpr) {
            if (error) {
                engine::Log::Error(error->ToString());
                return;
            }
            if (sdk::ads::ConsentInformation::IsConsentFormAvailable()) gdpr.LoadForm();
        });
    });
}

void GDPR::LoadForm() {
    engine::Ref<GDPR> self(this);
    sdk::ads::ConsentForm::Load([self](std::shared_ptr<sdk::ads::ConsentForm> form,
                                       std::optional<sdk::ads::FormError> error) {
        OnMain(self, [form, error](GDPR& gdpr) {
            if (error || !form) {
                engine::Log::Error(error ? error->ToString() : "No consent form.");
                return;
            }
            gdpr._consentForm = form;
            // The form is stored even when it need not be shown. This check also ends the cycle of
            // showing and reloading.
            if (sdk::ads::ConsentInformation::consentStatus() != sdk::ads::ConsentStatus::Required)
                return;
            engine::Ref<GDPR> again(&gdpr);
            form->Show([again](std::optional<sdk::ads::FormError> dismissed) {
                OnMain(again, [dismissed](GDPR& g) {
                    if (dismissed) {
                        engine::Log::Error(dismissed->ToString());
                        return;
                    }
                    // A dismissed form leads to a fresh load, which shows again only while the
                    // status is still Required.
                    g.LoadForm();
                });
            });
        });
    });
}

}  // namespace game

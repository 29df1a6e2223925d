/*
 * Turns the lifecycle hooks an engine object receives into text entries, so a test can compare
 * their order across several objects. Probes given the same journal append to one list.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace testsupport {

// Records every lifecycle callback it receives as "<label>.<Hook>" into a shared journal.
class Probe : public engine::Behaviour {
public:
    Probe(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    // Read on each call, so a test may switch it midway; the other hooks are recorded either way.
    bool recordFrames = true;  // Update/FixedUpdate/LateUpdate entries

private:
    void Note(const char* hook) {
        // Copied into a string so that the comparisons below match text, not pointers.
        std::string h = hook;
        if (!recordFrames && (h == "Update" || h == "FixedUpdate" || h == "LateUpdate")) return;
        journal_->push_back(label_ + "." + h);
    }
    // Not owned: it must outlive the probe, since OnDestroy still writes to it.
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace testsupport

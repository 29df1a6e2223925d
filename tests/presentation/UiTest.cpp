/*
 * Exercises the UI from the tap down to the listener: clicks, holds, locks through groups, and
 * value controls that report changes. A test builds widgets under a shared canvas and panel, then
 * either calls the widget directly or goes through the event system, which finds the object that
 * should handle the pointer. Handlers append to a journal, so one comparison checks what ran, in
 * which order, and what did not run. The event system's return value says whether something took
 * the pointer, which is separate from whether a button acted on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// A hold button: acts while pressed, like a pedal.
class Pedal : public Behaviour, public PointerHandler {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "pedal";
    // The pointer id goes into the entry, so the journal shows which finger an event belonged to.
    void OnPointerDown(const PointerEventData& e) override { journal->push_back(label + ".down" + std::to_string(e.pointerId)); }
    void OnPointerUp(const PointerEventData& e) override { journal->push_back(label + ".up" + std::to_string(e.pointerId)); }
};

class UiTest : public testsupport::EngineTest {
protected:
    // Also called by hand in a test that needs a new hierarchy. It makes new objects and repoints
    // the members, and does not destroy the previous ones.
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        panel = GameObject::Create("Panel", canvas->transform());
        group = panel->AddComponent<CanvasGroup>();
    }
    Button* MakeButton(const char* name, GameObject* parent) {
        auto* go = GameObject::Create(name, parent->transform());
        go->AddComponent<RectTransform>();
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // The listener keeps the name pointer, not a copy of the text, so the string has to
        // outlive the button; the literals used here do. Being added first, it also writes the
        // first entry of a click.
        b->onClick.AddListener([this, name] { journal.push_back(std::string(name) + ".click"); });
        return b;
    }
    EventSystem& events() { return engine().Service<EventSystem>(); }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<std::string> journal;
};

TEST_F(UiTest, ClickCallsListenersInOrderOfAdding) {
    Button* b = MakeButton("Play", panel);
    b->onClick.AddListener([this] { journal.push_back("second"); });
    auto third = b->onClick.AddListener([this] { journal.push_back("third"); });
    // A listener added while the event runs waits for the next click.
    b->onClick.AddListener([this, b] {
        journal.push_back("fourth");
        b->onClick.AddListener([this] { journal.push_back("late"); });
    });
    b->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"Play.click", "second", "third", "fourth"}));

    journal.clear();
    // Adding a listener returns an id, and removal works by that id; the remaining listeners keep
    // their order.
    b->onClick.RemoveListener(third);
    b->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"Play.click", "second", "fourth", "late"}));

    journal.clear();
    b->onClick.RemoveAllListeners();
    b->Click();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(b->onClick.listenerCount(), 0);
}

TEST_F(UiTest, ListenerRemovedDuringAClickIsSkippedAtOnce) {
    Button* b = MakeButton("Quit", panel);
    // Declared ahead of the listeners because the first one captures it by reference. The real id
    // is filled in before the click, when that listener reads it.
    UIEvent<>::ListenerId later = 0;
    b->onClick.AddListener([&] { b->onClick.RemoveListener(later); });
    later = b->onClick.AddListener([this] { journal.push_back("later"); });
    b->Click();
    // The removing listener runs before the removed one, so the removal has to take effect within
    // the same click for "later" to be missing.
    EXPECT_EQ(journal, (std::vector<std::string>{"Quit.click"}));
}

TEST_F(UiTest, ClickDoesNothingUnlessTheButtonCanBeOperated) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the setups capture nothing; whatever they
        // change comes in as an argument.
        void (*setup)(Button*, GameObject* panel, CanvasGroup* group);
        bool clicks;
    } cases[] = {
        {"plain", [](Button*, GameObject*, CanvasGroup*) {}, true},
        {"not interactable", [](Button* b, GameObject*, CanvasGroup*) { b->interactable = false; }, false},
        {"disabled", [](Button* b, GameObject*, CanvasGroup*) { b->SetEnabled(false); }, false},
        {"inactive", [](Button* b, GameObject*, CanvasGroup*) { b->gameObject()->SetActive(false); }, false},
        {"inactive parent", [](Button*, GameObject* p, CanvasGroup*) { p->SetActive(false); }, false},
        {"locked parent group", [](Button*, GameObject*, CanvasGroup* g) { g->interactable = false; }, false},
        {"locked group on itself",
         [](Button* b, GameObject*, CanvasGroup*) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"locked group disabled",
         [](Button*, GameObject*, CanvasGroup* g) {
             g->interactable = false;
             // A disabled group has no say, so its lock does not count and the button works.
             g->SetEnabled(false);
         },
         true},
        {"own group ignores the locked parent",
         [](Button* b, GameObject*, CanvasGroup* g) {
             g->interactable = false;
             // The button's own group cuts off the groups above it, so the panel's lock does not
             // reach the button.
             b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
    };
    for (const Case& c : cases) {
        // A lock from one case would otherwise leak into the next. The earlier canvases are not
        // removed here, so several buttons share the name B, and the tap below passes the object
        // itself, not a path.
        SetUp();  // a fresh canvas each case
        Button* b = MakeButton("B", panel);
        c.setup(b, panel, group);
        journal.clear();
        b->Click();
        EXPECT_EQ(!journal.empty(), c.clicks) << c.what;
        journal.clear();
        // The same expectation is checked twice, once by calling the button and once by a tap
        // through the event system, with the journal emptied in between.
        events().Click(b->gameObject());
        EXPECT_EQ(!journal.empty(), c.clicks) << c.what << " (tap)";
    }
}

TEST_F(UiTest, TapOnAChildReachesTheButtonAbove) {
    Button* b = MakeButton("Start", panel);
    auto* label = GameObject::Create("Text", b->transform());
    label->AddComponent<Text>()->text = "<b>START</b>";
    // The label has no click handling of its own, so the tap climbs to the nearest parent that has
    // it.
    EXPECT_TRUE(events().Click("Canvas/Panel/Start/Text"));
    EXPECT_EQ(journal, (std::vector<std::string>{"Start.click"}));
    // The markup tags stay part of the stored text.
    EXPECT_EQ(label->GetComponent<Text>()->text, "<b>START</b>");

    // A path that matches no active object gives false and a log entry, and nothing is clicked.
    EXPECT_FALSE(events().Click("Canvas/Panel/Nothing"));
    EXPECT_TRUE(log.Contains("no active object at 'Canvas/Panel/Nothing'"));
}

TEST_F(UiTest, HoldButtonsGetDownAndUpPerPointer) {
    auto* gas = GameObject::Create("Gas", panel->transform())->AddComponent<Pedal>();
    auto* brake = GameObject::Create("Brake", panel->transform())->AddComponent<Pedal>();
    gas->journal = brake->journal = &journal;
    gas->label = "gas";
    brake->label = "brake";

    // Two pointers are down at once, and each is tracked under its own id, so lifting 0 does not
    // release 1.
    EXPECT_TRUE(events().PointerDown(gas->gameObject(), 0));
    EXPECT_TRUE(events().PointerDown(brake->gameObject(), 1));
    step(10);
    EXPECT_TRUE(events().IsPointerDown(0));
    EXPECT_TRUE(events().PointerUp(gas->gameObject(), 0));
    EXPECT_TRUE(events().PointerUp(brake->gameObject(), 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"gas.down0", "brake.down1", "gas.up0", "brake.up1"}));

    // The release goes to the pressed object even when the finger slid off it.
    journal.clear();
    events().PointerDown(gas->gameObject());
    events().PointerUp(brake->gameObject());
    // The pointer id defaults to 0. The brake gets no event, since a release alone on an object
    // that was not pressed means nothing to it.
    EXPECT_EQ(journal, (std::vector<std::string>{"gas.down0", "gas.up0"}));
}

TEST_F(UiTest, LongPressClicksOnReleaseButNotWhenReleasedElsewhere) {
    Button* fire = MakeButton("Fire", panel);
    Button* other = MakeButton("Other", panel);
    events().PointerDown(fire->gameObject());
    step(50);
    // A full second of holding (50 frames) does not click; the click comes with the release over
    // the pressed button.
    EXPECT_TRUE(journal.empty());
    events().PointerUp(fire->gameObject());
    EXPECT_EQ(journal, (std::vector<std::string>{"Fire.click"}));

    journal.clear();
    events().PointerDown(fire->gameObject());
    events().PointerUp(other->gameObject());
    // Neither button clicks: the press was on one and the release on the other, and a click needs
    // both on the same button.
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, GroupsThatLetRaycastsThroughAndDisabledCanvasesTakeNoPointer) {
    Button* b = MakeButton("Shop", panel);
    group->blocksRaycasts = false;
    // With blocksRaycasts off the pointer passes through the group and nothing takes it, hence
    // false.
    EXPECT_FALSE(events().Click(b->gameObject()));
    group->blocksRaycasts = true;
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(events().Click(b->gameObject()));
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_TRUE(events().Click(b->gameObject()));
    // A single entry after three taps: the two refused ones left no trace.
    EXPECT_EQ(journal, (std::vector<std::string>{"Shop.click"}));
    // A locked group still takes the tap, but the button ignores it.
    group->interactable = false;
    journal.clear();
    // True here means the pointer was taken, not that anything was clicked. Code that wants to
    // know about the click has to look at the listeners.
    EXPECT_TRUE(events().Click(b->gameObject()));
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, SliderClampsAndNotifiesOnlyRealChanges) {
    auto* slider = GameObject::Create("Volume", panel->transform())->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetMaxValue(10);
    EXPECT_TRUE(heard.empty()) << "the value 0 still fits";

    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(25);
    slider->SetValue(-3);
    // Four writes give three notices: the repeated 4 is no change, 25 is cut to 10 and -3 to 0.
    // Listeners receive the clamped value, not the one passed in.
    EXPECT_EQ(heard, (std::vector<float>{4, 10, 0}));
    slider->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_EQ(heard.size(), 3u);
    // 7 on the range 0 to 10 is 0.7.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);

    slider->SetMaxValue(5);  // the value moves with the limit, and says so
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_EQ(heard.back(), 5);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    // With whole numbers on, 2.6 goes to the nearest integer, not down to 2.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->interactable = false;  // scripted writes still go through
    slider->SetValue(1);
    EXPECT_EQ(heard.back(), 1);
}

TEST_F(UiTest, ToggleAndInputFieldReportChanges) {
    auto* toggle = GameObject::Create("Music", panel->transform())->AddComponent<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    events().Click(toggle->gameObject());
    events().Click(toggle->gameObject());
    toggle->SetIsOn(true);
    // The toggle starts on, so the first tap reports false and the second true. Setting it to true
    // again changes nothing and adds no third entry.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));

    auto* field = GameObject::Create("Name", panel->transform())->AddComponent<InputField>();
    field->characterLimit = 5;
    std::vector<std::string> edits, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { edits.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    // The limit of 5 cuts this to "Rider", which is what listeners receive. The next write has the
    // same text and so sends no second notice.
    field->SetText("Rider One");
    field->SetText("Rider");
    field->EndEdit();
    EXPECT_EQ(edits, std::vector<std::string>{"Rider"});
    EXPECT_EQ(ends, std::vector<std::string>{"Rider"});
}

TEST_F(UiTest, FillAlphaAndLayoutValues) {
    auto* go = GameObject::Create("Fuel", panel->transform());
    auto* image = go->AddComponent<Image>();
    image->SetFillAmount(1.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    image->SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.f);
    group->SetAlpha(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    group->SetAlpha(0.5f);
    // The image has no group of its own; the 0.5 comes from the group on the panel above it.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(go), 0.5f);

    auto* rect = go->AddComponent<RectTransform>();
    rect->anchoredPosition = {10, -20};
    rect->SetLocalScale({2, 2, 1});
    // The scale set through the RectTransform is seen through the object's plain transform, so
    // both work on the same placement.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 1}));
    rect->sizeDelta = {200, 50};
    // The rectangle is local and centred on its pivot: half of 200 lies to the left, giving -100.
    // Neither the scale of 2 nor the anchored position of 10 enters into it.
    EXPECT_FLOAT_EQ(rect->rect().xMin(), -100);
}

}  // namespace

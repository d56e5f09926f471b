/*
 * Checks two components that act on the key-value store when their scene starts. One copies a
 * stored text into its label; the other shows or hides a tip depending on whether the last tip has
 * been reached before. The store is filled, or left empty, before the scene is loaded, and one
 * frame is stepped before looking.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/small/LogTextLoader.h"
#include "game/interface/small/TipChecker.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(LogTextLoader, ShowsTheStoredTextUnderItsTag) {
    struct Case {
        const char* tag;  // nullptr: the default tag
        const char* stored;  // nullptr: nothing stored
        const char* shown;
    } cases[] = {
        {nullptr, nullptr, ""},
        {nullptr, "DisconnectByServerTimeout", "DisconnectByServerTimeout"},
        {"lastError", "Room closed", "Room closed"},
    };
    for (const auto& c : cases) {
        // A new harness for each case keeps one case's stored text out of the next.
        test::Harness h;
        std::string key = c.tag ? c.tag : "NetworkErrorLog";
        if (c.stored) h.store().SetString(key, c.stored);
        TextLabel* label = nullptr;
        h.LoadScene("lobby", [&] {
            auto* go = GameObject::Create("cause");
            label = go->AddComponent<TextLabel>();
            // With nothing stored the label must be cleared, not left as it was; the placeholder
            // makes the difference visible.
            label->SetText("placeholder");
            auto* loader = go->AddComponent<LogTextLoader>();
            if (c.tag) loader->tag = c.tag;
        });
        h.Step();
        EXPECT_EQ(label->text(), c.shown) << key;
    }
}

// Two tips in one scene, the second marked as the last; the scene is entered twice.
TEST(TipChecker, TipsShowUntilTheLastHasStartedOnce) {
    // One harness serves both entries, so the mark stored in the first is still there in the
    // second.
    test::Harness h;
    GameObject *first = nullptr, *last = nullptr;
    auto enter = [&] {
        h.LoadScene("drive", [&] {
            first = GameObject::Create("tip 1");
            last = GameObject::Create("tip 2");
            last->SetActive(false);  // as authored: shown only by its checker
            auto* a = GameObject::Create("check 1")->AddComponent<TipChecker>();
            a->theTip = first;
            auto* b = GameObject::Create("check 2")->AddComponent<TipChecker>();
            b->theTip = last;
            b->end = true;
        });
        h.Step();
    };

    enter();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(last->activeSelf());
    // The fallback of -1 tells a missing mark from a stored one.
    EXPECT_EQ(h.store().GetInt("beginner", -1), 1);

    enter();
    // This tip was created active, so its checker must have hidden it.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(last->activeSelf());
}

}  // namespace

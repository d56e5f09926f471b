/*
 * Checks a component that watches a 3D label and switches a disabled child renderer back on while
 * the label has visible text. Build() loads a scene with both renderers off, then the tests step
 * time and look at which were enabled and which one the component remembers. The check repeats, so
 * later changes to the text or the renderer are picked up too.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/small/LabelMeshFixer.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A 3D label with a renderer of its own and one on an inactive child, both switched off.
struct LabelMeshFixerTest : ::testing::Test {
    test::Harness h;
    TextMesh* label = nullptr;
    Renderer* own = nullptr;
    Renderer* child = nullptr;
    LabelMeshFixer* fixer = nullptr;

    void Build(const std::string& text) {
        // The text is captured by value, so the scene builder does not depend on the caller's
        // string.
        h.LoadScene("station", [&, text] {
            auto* go = GameObject::Create("station name");
            own = go->AddComponent<Renderer>();
            own->SetEnabled(false);
            label = go->AddComponent<TextMesh>();
            label->text = text;
            auto* glyphs = GameObject::Create("glyphs", go->transform());
            // The search has to reach inactive objects as well, or this renderer would not be
            // found.
            glyphs->SetActive(false);
            child = glyphs->AddComponent<Renderer>();
            child->SetEnabled(false);
            fixer = go->AddComponent<LabelMeshFixer>();
        });
    }
};

TEST_F(LabelMeshFixerTest, ChildRendererOfALabelWithTextIsSwitchedBackOn) {
    Build("Central");
    h.StepSeconds(0.26f);
    EXPECT_TRUE(child->enabled());
    EXPECT_EQ(fixer->childRenderer(), child);
    EXPECT_FALSE(own->enabled());

    // Switched off again while the game is paused: real time still drives the check.
    child->SetEnabled(false);
    {
        Runtime::Scope s(h.rt());
        Time::SetTimeScale(0);
    }
    h.StepSeconds(0.26f);
    EXPECT_TRUE(child->enabled());
}

TEST_F(LabelMeshFixerTest, BlankTextLeavesRenderersAsTheyAre) {
    // Each pass loads the scene anew and replaces the fixture's pointers.
    for (const char* blank : {"", "   ", " \t\n "}) {
        Build(blank);
        h.StepSeconds(1);
        EXPECT_FALSE(child->enabled()) << '"' << blank << '"';
        EXPECT_EQ(fixer->childRenderer(), nullptr);
    }
}

TEST_F(LabelMeshFixerTest, ClearedTextForgetsTheRenderer) {
    Build("Central");
    h.StepSeconds(0.26f);
    ASSERT_EQ(fixer->childRenderer(), child);
    label->text = " ";
    // Switched off by hand, so the last check can tell a renderer left alone from one enabled
    // again.
    child->SetEnabled(false);
    h.StepSeconds(0.26f);
    EXPECT_EQ(fixer->childRenderer(), nullptr);
    EXPECT_FALSE(child->enabled());
}

}  // namespace

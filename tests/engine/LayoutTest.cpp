// The layout loader: our JSON format, children found by name at any depth, widget types and
// their properties, and bad input that loads what it can or nothing.
#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace eng;

namespace {

// Two tests share this layout, and their expected values are copied from it, so a change here
// needs the same change there.
const char* kDialog = R"({
  "type": "Layer", "name": "root", "size": [600, 400],
  "children": [
    {"type": "Sprite", "name": "background", "image": "ui/panel.png", "position": [300, 200],
     "z": -1},
    {"type": "Node", "name": "content", "position": [20, 30], "children": [
      {"type": "Label", "name": "titleText", "text": "Orvalis", "fontSize": 30,
       "textColor": [255, 200, 0, 255], "outline": 2, "position": [280, 330]},
      {"type": "Node", "name": "meter", "children": [
        {"type": "ProgressBar", "name": "progressBar", "percent": 40, "size": [200, 20]},
        {"type": "Label", "name": "descript", "text": "40/100"}
      ]},
      {"type": "Button", "name": "okButton", "title": "OK", "size": [120, 50], "tag": 12,
       "visible": false, "position": [100, 40], "anchor": [0, 0]},
      {"type": "TextField", "name": "airportNameTextField", "placeholder": "name",
       "maxLength": 12, "size": [300, 40]},
      {"type": "ScrollView", "name": "scrollView", "size": [500, 200], "innerSize": [500, 2000],
       "children": [{"type": "Node", "name": "item", "position": [10, 1900]}]}
    ]}
  ]
})";

} // namespace

TEST_F(EngineTest, LayoutBuildsTheTreeAndFindsChildrenByNameAtAnyDepth) {
    // The holder keeps the whole tree alive. The pointers found below are borrowed from it and
    // stay good only as long as root does.
    RefPtr<Node> root(LayoutLoader::loadFromString(kDialog));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), (Size{600, 400}));

    auto* title = root->findByName<Label>("titleText");
    // A failed ASSERT leaves the test, which keeps the lines after it from using a null pointer.
    // The same guard follows most lookups here.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Orvalis");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getOutlineWidth(), 2);
    EXPECT_EQ(title->getTextColor(), (Color4B{255, 200, 0, 255}));
    // The layout gives this label no size, so a width above 0 has to come from measuring the text
    // itself.
    EXPECT_GT(title->getContentSize().width, 0); // rendered with the shipped font

    auto* bar = root->findByName<ProgressBar>("progressBar"); // three levels down
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    // getChildByName looks only at direct children while findByName goes to any depth, so equal
    // results show that the label sits directly under the meter.
    EXPECT_EQ(root->findByName("meter")->getChildByName("descript"), root->findByName("descript"));

    auto* ok = root->findByName<Button>("okButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTag(), 12);
    EXPECT_FALSE(ok->isVisible());
    EXPECT_EQ(ok->getPosition(), (Vec2{100, 40}));
    EXPECT_EQ(ok->getAnchorPoint(), (Vec2{0, 0}));

    auto* field = root->findByName<TextField>("airportNameTextField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "name");
    EXPECT_EQ(field->getMaxLength(), 12);

    // Children of a scroll view live in its inner container.
    auto* scroll = root->findByName<ScrollView>("scrollView");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{500, 2000}));
    // The search from the root passes through the inner container, which is the item's parent in
    // place of the scroll view named in the layout.
    EXPECT_EQ(root->findByName("item")->getParent(), scroll->getInnerContainer());
    // The view is 200 high and the inner area 2000, so lining up their top edges puts the
    // container at 200 - 2000 = -1800. The item at y 1900 then appears at y 100 of the view.
    EXPECT_EQ(scroll->getInnerContainerPosition(), (Vec2{0, -1800})); // showing the top

    EXPECT_EQ(root->findByName<Sprite>("background")->getLocalZOrder(), -1);
}

TEST_F(EngineTest, LayoutNamesMapToJsonFilesUnderTheAssetRoots) {
    // Only the extension changes; the directory and base name stay. load applies the same mapping,
    // which is why the file written below ends in .json while the name asked for ends in .csb.
    EXPECT_EQ(LayoutLoader::layoutFile("res/alert_layout.csb"), "res/alert_layout.json");
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("orvalis-layout-" + std::to_string(::getpid()));
    fs::create_directories(root / "res");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(root / "res" / "alert_layout.json") << kDialog;
    FileUtils::getInstance().setAssetRoots({root.string()});

    RefPtr<Node> loaded(LayoutLoader::load("res/alert_layout.csb"));
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded->findByName("okButton"), nullptr);
    EXPECT_EQ(LayoutLoader::load("res/missing.csb"), nullptr);
    // The asset roots belong to an instance shared across the process, so they are cleared before
    // the directory goes away and later tests do not search it.
    FileUtils::getInstance().setAssetRoots({});
    fs::remove_all(root);
}

TEST_F(EngineTest, BadLayoutsLoadWhatTheyCanOrNothing) {
    // Three ways to get nothing: no JSON at all, valid JSON whose top level is an array and not an
    // object, and an object that breaks off in the middle of a member.
    EXPECT_EQ(LayoutLoader::loadFromString(""), nullptr);
    EXPECT_EQ(LayoutLoader::loadFromString("[1, 2]"), nullptr);
    EXPECT_EQ(LayoutLoader::loadFromString("{\"type\": \"Label\", \"text\": "), nullptr);

    // Wrong types fall back to defaults; unknown types load as plain nodes with children.
    RefPtr<Node> odd(LayoutLoader::loadFromString(R"({
        "type": "Gizmo", "name": 5, "position": "far", "size": [1],
        "opacity": 9000, "visible": "yes",
        "children": [17, {"type": "Label", "name": "x", "fontSize": "big", "text": 3}]})"));
    ASSERT_TRUE(odd);
    // The number 5 is not turned into the text "5"; a value of the wrong type counts as absent.
    // The label's text of 3 below is treated the same way.
    EXPECT_EQ(odd->getName(), "");
    EXPECT_EQ(odd->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(odd->getOpacity(), 255);
    EXPECT_TRUE(odd->isVisible());
    // The bare 17 in the children list is skipped without losing the label that follows it.
    ASSERT_EQ(odd->getChildrenCount(), 1u);
    EXPECT_EQ(odd->findByName<Label>("x")->getString(), "");

    // Nesting far deeper than any screen is cut off instead of exhausting the stack.
    std::string deep;
    // The text is well formed, with every opening matched by a closing, so depth is the only thing
    // wrong with it. The loader must still return a tree, though the depth at which it cuts is not
    // fixed here.
    for (int i = 0; i < 100000; ++i)
        deep += "{\"children\":[";
    deep += "{}";
    for (int i = 0; i < 100000; ++i)
        deep += "]}";
    RefPtr<Node> cut(LayoutLoader::loadFromString(deep));
    EXPECT_TRUE(cut);
}

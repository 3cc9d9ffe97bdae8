// The layouts of the object and building views ("res/x.csb", our JSON files under res/) and
// the one checked way to find their children. A layout that is missing, or lacks a child the
// code looks up, is a broken asset: it is logged and recorded (tests assert the record stays
// empty), and the view gets a hidden stand-in of the right type, so play never meets a null
// pointer.
#pragma once

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

#include <string>
#include <vector>

class ViewLayout {
public:
    // The layout's node tree; an empty stand-in node when the file is missing or unreadable.
    static eng::Node* load(const std::string& layoutName);

    // The first node of that name below the layout, as a T; a stand-in T added hidden to the
    // layout when there is none (or it has another type).
    template <typename T>
    static T* child(eng::Node* layout, const std::string& layoutName, const std::string& name) {
        if (T* found = dynamic_cast<T*>(layout->findByName(name))) {
            return found;
        }
        report(layoutName, name);
        T* standIn = makeStandIn<T>();
        standIn->setName(name);
        standIn->setVisible(false);
        layout->addChild(standIn);
        return standIn;
    }

    // Every "layout: child" found missing since the start (or the last clear).
    static const std::vector<std::string>& missing();
    static void clearMissing();

private:
    static void report(const std::string& layoutName, const std::string& name);
    template <typename T>
    static T* makeStandIn();
};

template <>
inline eng::Node* ViewLayout::makeStandIn<eng::Node>() {
    return eng::Node::create();
}
template <>
inline eng::Label* ViewLayout::makeStandIn<eng::Label>() {
    return eng::Label::createWithTTF("", "res/Hobo.ttf", 28);
}
template <>
inline eng::ProgressBar* ViewLayout::makeStandIn<eng::ProgressBar>() {
    return eng::ProgressBar::create();
}
template <>
inline eng::Sprite* ViewLayout::makeStandIn<eng::Sprite>() {
    return eng::Sprite::create();
}
template <>
inline eng::Button* ViewLayout::makeStandIn<eng::Button>() {
    return eng::Button::create();
}
template <>
inline eng::TextField* ViewLayout::makeStandIn<eng::TextField>() {
    return eng::TextField::create();
}
template <>
inline eng::ScrollView* ViewLayout::makeStandIn<eng::ScrollView>() {
    return eng::ScrollView::create();
}
template <>
inline eng::Slider* ViewLayout::makeStandIn<eng::Slider>() {
    return eng::Slider::create();
}

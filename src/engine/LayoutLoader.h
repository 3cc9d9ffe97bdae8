// Loads screen layouts in our JSON layout format. A layout named "res/x.csb" in the game's code
// is the file "res/x.json". Each node is an object:
//
//   {"type": "Node" | "Layer" | "Sprite" | "Label" | "Button" | "ProgressBar" | "TextField"
//            | "Slider" | "ScrollView",
//    "name": "okButton", "tag": 3, "position": [x, y], "anchor": [ax, ay], "size": [w, h],
//    "z": 0, "scale": s or [sx, sy], "rotation": degrees, "visible": true, "opacity": 255,
//    "color": [r, g, b],
//    "image": frame,                                 Sprite, Button, ProgressBar, Slider bar
//    "pressedImage", "disabledImage": frames,        Button
//    "progressImage", "thumbImage": frames,          Slider
//    "text": "…", "font": "res/Hobo.ttf", "fontSize": 24, "textColor": [r, g, b, a],
//    "outline": width, "outlineColor": [r, g, b, a], "wrap": width, "align": "left" | "center"
//        | "right",                                  Label, Button title, TextField
//    "placeholder": "…", "maxLength": n, "password": false,   TextField
//    "percent": n,                                   ProgressBar, Slider
//    "innerSize": [w, h], "direction": "vertical" | "horizontal" | "both",   ScrollView
//    "children": [ … ]}
//
// Anything missing takes its default; a value of the wrong type is ignored. An unknown type
// loads as a plain node so its children still load.
#pragma once

#include <string>

namespace eng {

class Node;

class LayoutLoader {
public:
    // The file a layout name stands for ("res/x.csb" -> "res/x.json").
    static std::string layoutFile(const std::string& name);
    // A new node tree (not yet added anywhere), or null when the file is missing or not a
    // layout; the failure is logged.
    static Node* load(const std::string& name);
    static Node* loadFromString(const std::string& json);
};

} // namespace eng

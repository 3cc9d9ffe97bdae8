// The script's "dump FILE.json": what the running screen shows, as one JSON object, for tests
// and for anyone checking a screen from outside.
//
//   "window":    [width, height] in pixels
//   "nodes":     every shown node in draw order: {"path", "name", "kind" (class), "tag",
//                "frame" (sprite frame), "text" (labels, buttons, fields), "rect" [x, y, w, h]
//                in window pixels from the top left, "opacity" (after cascading), "enabled"
//                (buttons)}; keys that do not apply are left out
//   "session":   the keys of orvalis-sim's report that apply to a window game, plus "state"
//                (the airport's edit state) and "scene" (the running screen's class)
//   "buildings": {"buildingnum", "group", "type", "col", "row", "rect"} of every building view
//   "airplanes": {"planenum", "airlineID", "status", "rect"} of every airplane view
//
// Outside the airport scene "session" holds only "scene", and both lists are empty.
#pragma once

#include <string>

namespace app {

// The dump of the director's running scene.
std::string dumpRunningScene();
// Whether the running scene shows a node of that name (it and its ancestors visible).
bool isShownInRunningScene(const std::string& name);

} // namespace app

/*
 * Loads layouts and records failed loads and child lookups in one program-wide list, which missing
 * exposes and clearMissing empties.
 */
#include "scene/ViewLayout.h"

#include "engine/LayoutLoader.h"
#include "engine/Log.h"

namespace {

std::vector<std::string>& missingList() {
    // Built on first use, so it does not depend on the order of static initialisation.
    static std::vector<std::string> list;
    return list;
}

} // namespace

eng::Node* ViewLayout::load(const std::string& layoutName) {
    if (eng::Node* layout = eng::LayoutLoader::load(layoutName)) {
        return layout;
    }
    report(layoutName, "(the layout itself)");
    return eng::Node::create();
}

const std::vector<std::string>& ViewLayout::missing() {
    return missingList();
}

void ViewLayout::clearMissing() {
    missingList().clear();
}

void ViewLayout::report(const std::string& layoutName, const std::string& name) {
    std::string entry = layoutName + ": " + name;
    eng::log("BROKEN LAYOUT " + entry);
    missingList().push_back(entry);
}

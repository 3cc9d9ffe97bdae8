/*
 * Computes the world rectangle a node covers by recursing through its visible children and growing
 * one rectangle over their results.
 */
#include "ui/NodeCover.h"

#include "engine/Node.h"

#include <algorithm>

eng::Rect coverInWorld(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    eng::Rect cover = eng::transformedBounds(node.nodeToWorldTransform(),
                                             eng::Rect(0, 0, size.width, size.height));
    for (const eng::Node* child : node.getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        const eng::Rect part = coverInWorld(*child);
        if (part.size.width <= 0 && part.size.height <= 0) {
            continue;
        }
        // An empty rectangle still has a position, so it is replaced, not united: a sizeless
        // parent at x 0 with a child from 100 to 150 gives 100 to 150.
        if (cover.size.width <= 0 && cover.size.height <= 0) {
            cover = part;
            continue;
        }
        const float x0 = std::min(cover.minX(), part.minX());
        const float y0 = std::min(cover.minY(), part.minY());
        cover = eng::Rect(x0, y0, std::max(cover.maxX(), part.maxX()) - x0,
                          std::max(cover.maxY(), part.maxY()) - y0);
    }
    return cover;
}

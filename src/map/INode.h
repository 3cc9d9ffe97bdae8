// A node of a search graph: a position for the heuristic and an index into its graph.
#pragma once

#include "core/Point.h"

class INode {
public:
    virtual ~INode() = default;

    // Position of the node, tile units.
    virtual bb::CPoint2D pos() const = 0;
    virtual void setPos(const bb::CPoint2D& position) = 0;
    // The node's index in its graph.
    virtual int index() const = 0;
};

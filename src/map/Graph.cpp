/*
 * Stores the graph as adjacency lists, with nodes, edges and count growing in step so that one
 * bounds check against count covers both vectors.
 */
#include "map/Graph.h"

#include "map/CTile.h"

CTile* CEdge::node1 = nullptr;
CTile* CEdge::node2 = nullptr;

CEdge::CEdge(CTile* fromTile, CTile* toTile, float cost)
    : from(fromTile->index()), to(toTile->index()), cost(cost), fromTile(fromTile), toTile(toTile) {
}

bool Graph::addNode(INode* node) {
    if (node == nullptr || node->index() != count) {
        return false;
    }
    nodes.push_back(node);
    edges.emplace_back();
    ++count;
    return true;
}

bool Graph::addEdge(std::unique_ptr<CEdge> edge) {
    if (!edge || edge->from < 0 || edge->to < 0 || edge->from >= count || edge->to >= count) {
        return false;
    }
    EdgeList& leaving = edges[edge->from];
    // This linear scan keeps targets unique: the first edge to a node wins with its cost, and a
    // later one is freed on return.
    for (const auto& existing : leaving) {
        if (existing->to == edge->to) {
            return false;
        }
    }
    leaving.push_back(std::move(edge));
    return true;
}

INode* Graph::getNode(int index) const {
    return index >= 0 && index < count ? nodes[index] : nullptr;
}

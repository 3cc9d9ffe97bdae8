// The search graph: nodes in index order and, per node, the edges leaving it in insertion order.
// The graph owns its edges; the nodes are the map's tiles and stay the map's.
#pragma once

#include "core/Object.h"
#include "map/INode.h"

#include <memory>
#include <vector>

class CTile;

class CEdge : public bb::Object {
public:
    // Takes the node indices from the tiles.
    CEdge(CTile* fromTile, CTile* toTile, float cost);

    int from;        // node index the edge leaves
    int to;          // node index the edge enters
    float cost;      // 1 along one kind of way, 10001 between road and taxiway
    CTile* fromTile; // tile of from
    CTile* toTile;   // tile of to

    // Start and goal tiles of the search in progress; null between searches.
    static CTile* node1;
    static CTile* node2;
};

class Graph {
public:
    using EdgeList = std::vector<std::unique_ptr<CEdge>>;

    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // Appends the node with an empty edge list. Nodes come in index order, so a node is accepted
    // only when its index is the next position.
    bool addNode(INode* node);
    // Appends the edge to its from node's list. Refused (and the edge freed) when either index
    // names no node or the from node already has an edge to the same to node.
    bool addEdge(std::unique_ptr<CEdge> edge);

    int getCount() const { return count; }
    // The node with that index, or null.
    INode* getNode(int index) const;
    // The edges leaving the node, in insertion order; index must name a node.
    const EdgeList& getEdges(int index) const { return edges[index]; }

private:
    int count = 0;               // number of nodes
    std::vector<INode*> nodes;   // position = node index; not owned
    std::vector<EdgeList> edges; // per node: the edges leaving it
};

// A* search over a Graph, with the open list it expands from.
//
// Which of two equally short routes a vehicle drives is visible to the player, so the open list
// orders nodes by a fixed rule rather than by a heap: nodes sit in ascending order of the
// integer part of their fCost, and only a strictly smaller integer part moves a node past
// another. A new node therefore never overtakes an older one of equal integer cost, while taking
// the front moves the last node to the front and lets it sink only past strictly cheaper ones.
#pragma once

#include "map/CArray.h"
#include "map/Graph.h"

#include <vector>

class CIndexedPriorityQ {
public:
    // Orders node indices by fCost[node]; the costs must outlive the queue.
    explicit CIndexedPriorityQ(const std::vector<float>& fCost) : fCost(&fCost) {}

    bool isEmpty() const { return items.isEmpty(); }
    // Appends the node and lets it rise past the nodes of strictly greater integer cost.
    void insert(int node);
    // Takes the front node (-1 when the queue is empty): the last node takes its place and
    // sinks past the nodes of strictly smaller integer cost.
    int pop();
    // Moves a queued node to its place for its changed cost: it rises past strictly dearer
    // nodes, or else sinks past strictly cheaper ones. A node not in the queue is ignored.
    void changePriority(int node);

    // Node indices, the next one to expand first.
    const CSArray<int>& getItems() const { return items; }

private:
    int key(int node) const { return static_cast<int>((*fCost)[node]); }
    void rise(int position);
    void sink(int position);

    const std::vector<float>* fCost; // per node, not owned
    CSArray<int> items;              // node indices in ascending integer cost
};

class CAStar {
public:
    // Searches graph from node source to node target; the graph must outlive the search.
    CAStar(const Graph& graph, int source, int target)
        : graph(&graph), source(source), target(target) {}

    // Allocates and clears the per-node arrays, one entry per node of the graph.
    void setup();
    // Runs the search; setup() must have run. Does nothing when source or target names no node.
    void search();
    // The nodes of the route found, from source to target; fewer than two when there is none
    // (the target is unreachable or is the source).
    std::vector<int> getPathToTarget() const;

private:
    const Graph* graph;
    std::vector<const CEdge*> shortestPathTree; // per node: the edge it was finally reached by
    std::vector<float> gCost;                   // per node: cost from the source
    std::vector<float> fCost;                   // per node: gCost + distance to the target
    std::vector<const CEdge*> searchFrontier;   // per node: best edge into it found so far
    int source;                                 // start node index
    int target;                                 // goal node index
};

#include "map/CAStar.h"

#include <algorithm>
#include <cmath>

void CIndexedPriorityQ::insert(int node) {
    items.add(node);
    rise(items.getCount() - 1);
}

int CIndexedPriorityQ::pop() {
    if (items.isEmpty()) {
        return -1;
    }
    int front = items[0];
    int last = items.getCount() - 1;
    items[0] = items[last];
    items.resize(last);
    if (last > 0) {
        sink(0);
    }
    return front;
}

void CIndexedPriorityQ::changePriority(int node) {
    for (int i = 0; i < items.getCount(); ++i) {
        if (items[i] != node) {
            continue;
        }
        if (i > 0 && key(items[i]) < key(items[i - 1])) {
            rise(i);
        } else {
            sink(i);
        }
        return;
    }
}

// The list is always sorted by integer cost: every insert, removal and cost change goes through
// rise or sink. Moving a node swap by swap past the strictly dearer (rise) or strictly cheaper
// (sink) nodes therefore ends where a binary search for the first such node points, and a
// block move puts it there; the order is the same, without a walk over the list.
void CIndexedPriorityQ::rise(int position) {
    int* first = items.data();
    int node = first[position];
    int k = key(node);
    int* place =
        std::partition_point(first, first + position, [&](int other) { return key(other) <= k; });
    std::copy_backward(place, first + position, first + position + 1);
    *place = node;
}

void CIndexedPriorityQ::sink(int position) {
    int* first = items.data();
    int* end = first + items.getCount();
    int node = first[position];
    int k = key(node);
    int* next = first + position + 1;
    int* stop = std::partition_point(next, end, [&](int other) { return key(other) < k; });
    std::copy(next, stop, next - 1);
    *(stop - 1) = node;
}

void CAStar::setup() {
    size_t n = static_cast<size_t>(graph->getCount());
    shortestPathTree.assign(n, nullptr);
    gCost.assign(n, 0.0f);
    fCost.assign(n, 0.0f);
    searchFrontier.assign(n, nullptr);
}

namespace {

// Straight-line distance in tile units, in single precision like every cost of the search: the
// open list compares integer parts, so the rounding decides ties.
float distance(const bb::CPoint2D& a, const bb::CPoint2D& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void CAStar::search() {
    int n = graph->getCount();
    if (source < 0 || source >= n || target < 0 || target >= n ||
        static_cast<int>(gCost.size()) != n) {
        return;
    }
    bb::CPoint2D goal = graph->getNode(target)->pos();

    CIndexedPriorityQ open(fCost);
    open.insert(source);
    while (!open.isEmpty()) {
        int next = open.pop();
        shortestPathTree[next] = searchFrontier[next];
        if (next == target) {
            return;
        }
        for (const auto& edge : graph->getEdges(next)) {
            int to = edge->to;
            float h = distance(graph->getNode(to)->pos(), goal);
            float g = gCost[next] + edge->cost;
            if (searchFrontier[to] == nullptr) {
                // The source has no frontier edge either, so a neighbour queues it once more;
                // that extra entry takes part in the ordering like any other node.
                fCost[to] = g + h;
                gCost[to] = g;
                open.insert(to);
                searchFrontier[to] = edge.get();
            } else if (g < gCost[to] && shortestPathTree[to] == nullptr) {
                fCost[to] = g + h;
                gCost[to] = g;
                open.changePriority(to);
                searchFrontier[to] = edge.get();
            }
        }
    }
}

std::vector<int> CAStar::getPathToTarget() const {
    std::vector<int> route;
    int n = static_cast<int>(shortestPathTree.size());
    if (target < 0 || target >= n) {
        return route;
    }
    int node = target;
    route.push_back(node);
    while (node != source && shortestPathTree[node] != nullptr) {
        node = shortestPathTree[node]->from;
        route.push_back(node);
    }
    return std::vector<int>(route.rbegin(), route.rend());
}

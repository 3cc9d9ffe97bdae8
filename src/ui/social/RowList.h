// RowList: the rows of a social list in its scroll view, and the wait for the reply that fills
// it. Row i stands at (RowText::ROW_X, RowText::rowY(i)); the rows' node is lowered so that the
// list ends just below the last row and opens at the first. While a load runs the loading
// marker turns over the list (the tabs and the close button stay usable); only the reply of
// the newest load is shown.
#pragma once

#include "persistence/Player.h"
#include "ui/ScreenLife.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Label;
class Node;
class ScrollView;
} // namespace eng

class LoadinIconView;

class RowList {
public:
    static constexpr float BOTTOM_MARGIN = 10; // below the last row
    static constexpr int MARKER_Z = 100;       // above the layout

    // The list of `screen` (which holds the marker), with its empty-list label.
    RowList(eng::Node* screen, eng::ScrollView* list, eng::Label* errorLabel);

    // Empties the list, hides the error label and shows the marker. Returns the ticket of this
    // load; a reply with an older ticket is stale.
    unsigned begin();
    bool isCurrent(unsigned ticket) const { return ticket == loads; }
    // Begins a load whose reply `show` takes, only while the screen of `life` is open and the
    // load is still the newest; the returned function is the request's reply handler.
    template <typename Reply>
    std::function<void(Reply)> load(const ScreenLife& life,
                                    std::function<void(const Reply&)> show) {
        const unsigned ticket = begin();
        return [this, screen = life.watch(), ticket, show = std::move(show)](Reply reply) {
            // The list goes with its screen: `this` is used only once the screen is known open.
            if (ScreenLife::isOpen(screen) && isCurrent(ticket)) {
                show(reply);
            }
        };
    }
    // Loads the players whose name holds the typed text (cleaned, at most `maxBytes`) for
    // `show`; an empty text shows "invalidentries" and asks nothing.
    void searchPlayers(const std::string& typed, size_t maxBytes, const ScreenLife& life,
                       std::function<void(const std::vector<Player>&)> show);
    unsigned loadCount() const { return loads; }
    // The reply came: the marker goes.
    void end();
    bool isWaiting() const { return marker != nullptr; }

    // Removes every row.
    void clear();
    // Places the row below the others.
    void add(eng::Node* row);
    // After a reply's rows: with no rows the label shows the translation of `key`; with rows,
    // or with no key, it stays hidden.
    void reportEmpty(const std::string& key);

    int count() const { return rowCount; }
    eng::Node* getRows() const { return rows; }

private:
    void resize();

    eng::Node* screen;
    eng::ScrollView* list;
    eng::Label* errorLabel;
    eng::Node* rows = nullptr; // in the list's inner container
    int rowCount = 0;
    unsigned loads = 0;               // loads begun
    LoadinIconView* marker = nullptr; // child of the screen while a load runs
};

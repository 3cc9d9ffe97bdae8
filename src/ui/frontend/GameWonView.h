// GameWonView: the message of a five-star airport. Its share buttons do nothing.
#pragma once

#include "engine/Scene.h"

namespace eng {
class Button;
}

class GameWonView : public eng::Layer {
public:
    static constexpr const char* LAYOUT = "res/gamewon_layout.csb";

    static GameWonView* create() { return new GameWonView(); }

    void close();
    bool isClosed() const { return closed; }
    eng::Node* getLayout() const { return layout; }

private:
    GameWonView();

    bool closed = false;
    eng::Node* layout = nullptr; // child
};

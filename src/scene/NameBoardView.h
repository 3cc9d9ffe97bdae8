// The airport's name board: the board picture in the layout "res/nameboard.csb", whose text
// shows the airport's name on the board's face.
#pragma once

#include "scene/BuildingInfoView.h"

#include <string>

class NameBoard;

class NameBoardView : public BuildingInfoView {
public:
    static constexpr const char* BOARD_LAYOUT = "res/nameboard.csb";

    static NameBoardView* create(Airport* airport, AirportController* controller, NameBoard* board);

    void reset() override;
    void update(float dt) override;

    eng::Node* getBoardLayout() const { return boardLayout; }
    eng::Label* getNameLabel() const { return nameLabel; }

private:
    NameBoardView(Airport* airport, AirportController* controller, NameBoard* board);
    // Shows the airport's name, shrunk to the board's face when it is long.
    void fitName();

    eng::Node* boardLayout = nullptr; // child: the board layout, holding the picture
    eng::Label* nameLabel = nullptr;  // in the board layout
};

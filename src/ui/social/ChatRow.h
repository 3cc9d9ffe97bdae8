// ChatRow: one row of the social lists, "res/chat_msg_layout.csb": "username", "msg", the view
// button "viewButton" and the two buttons "btn1", "btn2". The message, player, gift and picker
// rows build on it. The texts are plain text fitted to the row: the name to its column, the
// message up to the first button still shown.
#pragma once

#include "engine/Scene.h"
#include "persistence/Player.h"

#include <string>

class ChatView;
enum class Standing;

namespace eng {
class Button;
class Label;
} // namespace eng

class ChatRow : public eng::Node {
public:
    static constexpr const char* LAYOUT = "res/chat_msg_layout.csb";
    static constexpr float NAME_WIDTH = 225;    // "username"'s column
    static constexpr float GAP = 12;            // between "msg" and the first button shown
    static constexpr float MSG_TAP_HEIGHT = 60; // of the tap area over "msg", as the buttons

    eng::Node* getLayout() const { return layout; }
    eng::Label* getUsername() const { return username; }
    eng::Label* getMsg() const { return msg; }
    eng::Button* getViewButton() const { return viewButton; }
    eng::Button* getBtn1() const { return btn1; }
    eng::Button* getBtn2() const { return btn2; }

    // The other player's userid.
    const std::string& getUserid() const { return userid; }
    // After the own player asked this row's player: a friendship offer on "btn2" becomes the
    // dimmed "friendRequested".
    void showAsked();

protected:
    ChatRow();
    // Shows the two texts fitted; call after the buttons are shown or hidden.
    void showTexts(const std::string& name, const std::string& text);
    // Hides a button at once and keeps the texts fitted to the room it leaves.
    void hideButton(eng::Button* button);
    // Shown, titled, disabled and dimmed.
    static void showDisabled(eng::Button* button, const std::string& title);
    // "btn2" by the own player's standing to the row's player: hidden for a friend and for the
    // own player (with "viewButton" too), "friendRequested" dimmed when asked, else an offer of
    // friendship (the layout's title).
    void setupFriendship(Standing standing, ChatView& chat, const Player& player);

    std::string userid;            // of the other player
    bool offersFriendship = false; // "btn2" asks for friendship

    eng::Node* layout = nullptr; // child
    eng::Label* username = nullptr;
    eng::Label* msg = nullptr;
    eng::Button* viewButton = nullptr;
    eng::Button* btn1 = nullptr;
    eng::Button* btn2 = nullptr;
    // An invisible button over the room of "msg", in rows that open their message whole; the
    // texts' fitting sizes it.
    eng::Button* msgButton = nullptr;

private:
    std::string nameText; // as given, before fitting
    std::string msgText;
};

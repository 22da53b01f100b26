#ifndef CLASSES_UI_UI_MAINPANEL_H
#define CLASSES_UI_UI_MAINPANEL_H

// The hub that stacks and switches the screens of the home state. Until it is built, what the
// game core shares with it: the ids its navigation events carry, and what the reply handlers
// ask of it.
enum MAIN_PANEL_ID {
    PANEL_HERO_TEAM_MGR = 0,
    PANEL_INVITE_FRIENDS_FOR_ATTACK = 5,
    PANEL_BABEL_BATTLE = 48,
    PANEL_SAODANG = 53,
};

class UI_MainPanel {
public:
    virtual ~UI_MainPanel() = default;
    // Whether the screen shown in the panel's content layer is the team formation screen.
    virtual bool checkFrushTeam() const = 0;
};

#endif

#ifndef CLASSES_UI_FRIEND_FRIENDSCREENS_H
#define CLASSES_UI_FRIEND_FRIENDSCREENS_H

// Registers the friend screens and the battle companions with the main panel's screen table:
// the companions' picker for a stage and, set for the tower, for the tower team; the companion
// card; the friends hub, list, requests, search and player card.
void registerFriendScreens();

#endif

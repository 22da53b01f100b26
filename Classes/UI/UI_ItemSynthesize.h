#ifndef CLASSES_UI_UI_ITEMSYNTHESIZE_H
#define CLASSES_UI_UI_ITEMSYNTHESIZE_H

// The item synthesis screen's entry. Whoever opens the screen names the item to make first.
class UI_ItemSynthesize {
public:
    // The item id the screen opens on.
    inline static int s_nTargetItem = 0;
};

#endif

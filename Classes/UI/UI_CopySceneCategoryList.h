#ifndef CLASSES_UI_UI_COPYSCENECATEGORYLIST_H
#define CLASSES_UI_UI_COPYSCENECATEGORYLIST_H

// The stage chapter list. The home state and the stage screens tell it where to reopen after a
// battle; the battle state reads the kind of stage chosen.
class UI_CopySceneCategoryList {
public:
    enum CopySceneType {
        COPYSCENE_TYPE_NORMAL = 0,
        COPYSCENE_TYPE_ELITE = 1,
        COPYSCENE_TYPE_ACTIVITY = 2,
    };

    // Open the stage given below by itself when the list is created.
    inline static bool s_bAutoOpen = false;
    inline static bool s_bActiveAutoOpen = false;
    inline static int s_nLatestEnteredCopysceneId = 0;
    // The stage to open on; -1 for none.
    inline static int s_nFindEnteredCopysceneId = -1;
    inline static CopySceneType s_eCopySceneTypeSelected = COPYSCENE_TYPE_NORMAL;
};

#endif

#ifndef CLASSES_UI_UI_COPYSCENEMAP_H
#define CLASSES_UI_UI_COPYSCENEMAP_H

#include "Classes/UI/UI_CopySceneCategoryList.h"

// The campaign map. Whoever opens it says first which kind of stage it shows.
class UI_CopySceneMap {
public:
    inline static UI_CopySceneCategoryList::CopySceneType s_eCopySceneTypeSelected =
        UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;
};

#endif

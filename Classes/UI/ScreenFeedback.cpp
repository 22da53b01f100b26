#include "Classes/UI/ScreenFeedback.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/WordDictory.h"

void PlayUIEffect(const char* file)
{
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    if (data != nullptr && data->getGameSettingData() != nullptr) {
        data->getGameSettingData()->playEffect(file, false);
    }
}

void PopupTipByKey(const char* key)
{
    const std::string text = WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
    Game::sharedGame()->PopupSystemTips(text.c_str());
}

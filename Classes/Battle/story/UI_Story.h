#ifndef CLASSES_BATTLE_STORY_UI_STORY_H
#define CLASSES_BATTLE_STORY_UI_STORY_H

#include <map>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/table/TableDefine.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine

// The dialogue between two animated speakers, line by line, with the speaker's name and text at
// the bottom and a skip control. Its end or skip marks the story told and queues
// EVENT_STORY_CLOSED; whoever showed it removes it then.
class UI_Story : public UI_MainCCSLayer {
public:
    // The story scene after the first battle.
    static constexpr int kFirstBattleStory = 100001;
    // Node tags of the speakers and their effects inside their panels.
    static constexpr int kTagLeftSpeaker = 0;
    static constexpr int kTagRightSpeaker = 1;
    static constexpr int kTagLeftEffect = 2;
    static constexpr int kTagRightEffect = 3;
    // Seconds a line stands before a touch may move on.
    static constexpr float kLineHold = 0.5f;

    // The key halves of the story last made.
    inline static int SceenId = 0;
    inline static int WindowId = 0;

    // Null when there is no story under the key sceen x 100 + window.
    static UI_Story* create(int sceen, int window);
    // Registers the dialog as the screen SCREEN_STORY.
    static void registerScreen();

    ~UI_Story() override;
    bool init() override;
    void onEnterAnimationCompleted() override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void touchNext();

    int getLineIndex() const { return m_nLineIndex; }
    bool canNext() const { return m_bCanNext; }

private:
    void onResetData(engine::extension::CCArmature* armature,
                     engine::extension::MovementEventType type, const char* movement);
    void onDelayTime(float dt);
    void onPlayOtherAnimLeft(engine::extension::CCArmature* armature,
                             engine::extension::MovementEventType type, const char* movement);
    void onPlayWaitAnimLeft(engine::extension::CCArmature* armature,
                            engine::extension::MovementEventType type, const char* movement);
    void onPlayOtherAnimRight(engine::extension::CCArmature* armature,
                              engine::extension::MovementEventType type, const char* movement);
    void onPlayWaitAnimRight(engine::extension::CCArmature* armature,
                             engine::extension::MovementEventType type, const char* movement);
    void showLine();
    void showSpeaker(bool left);
    void showEffect(bool left);
    void playAction(bool left, const char* movement,
                    engine::extension::SEL_MovementEventCallFunc next);
    const char* actionOf(bool left) const;
    void endStory();

    int m_nLineIndex;
    std::map<int, const _DBC_T_STORY_DATA_*> m_pStoryLines;
    const _DBC_T_STORY_DATA_* m_pCurLine;
    engine::ui::Widget* m_pHeroLeft;
    engine::ui::Widget* m_pHeroRight;
    engine::ui::Widget* m_pEffectLeft;
    engine::ui::Widget* m_pEffectRight;
    engine::ui::Label* m_pNameLabel;
    engine::ui::Label* m_pSayLabel;
    engine::ui::Widget* m_pSkip;
    bool m_bCanNext;
    bool m_bEnded;
};

#endif

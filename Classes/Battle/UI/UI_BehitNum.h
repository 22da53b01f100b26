#ifndef CLASSES_BATTLE_UI_UI_BEHITNUM_H
#define CLASSES_BATTLE_UI_UI_BEHITNUM_H

#include "engine/base_nodes/CCNode.h"

class BattleScene;
namespace engine {
namespace ui {
class LabelAtlas;
class Widget;
}  // namespace ui
}  // namespace engine

// The damage number above a ball. A fresh number climbs from half its value to the value in
// about half a second; a raised one climbs from the old value. With a holder it may follow
// its ball.
class UI_BehitNum : public engine::CCNode {
public:
    static constexpr int kSteps = 20;
    static constexpr int kTagContent = 10;
    static constexpr float kStepInterval = 0.025f;

    static UI_BehitNum* create();
    bool init() override;

    void SetHolderInfo(BattleScene* holder, int tag, bool follow);
    void update(float dt) override;
    void SetBehitNum(int n);
    void ReSetBehitNum(int n);
    void SetShowNum(int n);
    void SetSelfRemove(float delay);

    int getShownNum() const { return m_nShownNum; }
    engine::ui::Widget* getLayout() const { return m_pLayout; }
    int getBehitNum() const { return m_nBehitNum; }
    int getHolderTag() const { return m_nHolderTag; }
    bool isFollowing() const { return m_bFollow; }

private:
    void onCountStep(float dt);
    void onSceduleRemoveSelf(float dt);

    int m_nBehitNum = 0;
    int m_nAddNum = 0;
    int m_nUpdateCount = 0;
    int m_nShownNum = 0;
    BattleScene* m_pHolder = nullptr;
    int m_nHolderTag = -1;
    bool m_bFollow = false;
    engine::CCPoint m_offset;
    engine::ui::Widget* m_pLayout = nullptr;
    engine::ui::LabelAtlas* m_pLabel = nullptr;
};

#endif

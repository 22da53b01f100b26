#ifndef CLASSES_UI_LOTTERY_UI_LOTTERYDRAW_H
#define CLASSES_UI_LOTTERY_UI_LOTTERYDRAW_H

#include <string>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"

namespace engine {
class CCCallFunc;
namespace extension {
class ActionObject;
}
}  // namespace engine

// The eggs of a lottery draw: one or ten, each tinted by the rarity of what it holds, then the
// result screen in its place (or back, for an empty draw). The bars stay hidden from here on.
class UI_LotteryDraw : public UI_MainCCSLayer, public EventHandler {
public:
    // The box pictures by rarity: a common, a good and a rare find.
    static const char* const s_arrImg[3];

    static UI_LotteryDraw* create();
    // The box picture of a drawn kind and id (a hero, a hero part or an item) by its rarity; null
    // for other kinds and for an id without its table row.
    static const char* _get_lotto_box(int kind, int id);

    UI_LotteryDraw();
    ~UI_LotteryDraw() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    void callbackEggShowCompleted();

    const std::string& getOwnTimeline() const { return m_strOwnTimeline; }
    const std::string& getEggTimeline() const { return m_strEggTimeline; }
    engine::ui::Widget* getEggs() const { return m_pEggs; }

private:
    engine::CCCallFunc* m_pCompleted;
    int m_nItemCount;
    std::string m_strOwnTimeline;
    std::string m_strEggTimeline;
    engine::extension::ActionObject* m_pEggAction;
    engine::ui::Widget* m_pEggs;
};

#endif

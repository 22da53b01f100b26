#ifndef CLASSES_UI_RANKINGLIST_UI_PLAYERINFOINRANKINGLIST_H
#define CLASSES_UI_RANKINGLIST_UI_PLAYERINFOINRANKINGLIST_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/SocialPackets.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The card of a ranked player over the rankings: rank (a medal for the first three), name with
// VIP badge, ranked value with the type's caption, the player's heroes in a centred row, and the
// friend-request button, hidden on the player's own card and disabled for a friend. The card is
// modal and closes by its back button or a friend request.
class UI_PlayerInfoInRankingList : public UI_MainCCSLayer {
public:
    // Hero cards stand this far apart, at this scale and height in their holder.
    static constexpr float kHeroPitch = 130;
    static constexpr float kHeroScale = 0.8f;
    static constexpr float kHeroY = 60;

    static UI_PlayerInfoInRankingList* create();

    UI_PlayerInfoInRankingList();
    ~UI_PlayerInfoInRankingList() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateUiByPlayerInfo(int type, const PlayerInfoInRankingList& entry, int rank);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonApplyTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int getType() const { return m_nType; }
    int getPlayerId() const { return m_nPlayerId; }
    engine::ui::Layout* getHeroHolder() const { return m_herobg; }

private:
    void showHeroes(const PlayerInfoInRankingList& entry);
    void close();

    engine::ui::LabelAtlas* m_lblScore;
    engine::ui::LabelAtlas* m_lblRank;
    engine::ui::Label* m_lblName;
    engine::ui::Layout* m_herobg;
    engine::ui::ImageView* m_imgType;
    engine::ui::ImageView* m_pMedal;
    engine::ui::Button* m_pFriendButton;
    int m_nType;
    int m_nPlayerId;
};

#endif

#ifndef CLASSES_UI_UI_LOGINREWARDITEM_H
#define CLASSES_UI_UI_LOGINREWARDITEM_H

#include "Classes/UI/UIBase.h"
#include "base/DataTable.h"

namespace engine {
namespace extension {
class CCArmature;
}
namespace ui {
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// One day of the login calendar: the day's number and reward, ticked and dimmed once granted,
// framed on the login day. The day just granted can show its grant: the tick drops in after a
// second with its effect.
class UI_LoginRewardItem : public UIBase {
public:
    // Seconds before a grant's tick shows.
    static constexpr float kGrantDelay = 1.0f;

    UI_LoginRewardItem();

    bool init() override;
    void onExit() override;

    // Day k of the month's calendar whose login day is `today`.
    void setData(int day, int today, int month);
    // The reward's name, a table text.
    void setItemName(const char* gbkName);
    void showGetAction();
    void showAction(float elapsed);

    const FIELD* row() const { return m_pRow; }
    engine::ui::Layout* cardHolder() const { return m_pCardHolder; }
    engine::extension::CCArmature* grantEffect() const { return m_pGrantEffect; }

private:
    void showGranted(bool granted);
    void addCard();

    engine::ui::Layout* m_pCardHolder;
    engine::ui::ImageView* m_pTick;
    engine::ui::ImageView* m_pCover;
    engine::ui::Label* m_pDay;
    engine::ui::Label* m_pName;
    engine::ui::ImageView* m_pTodayFrame;
    const FIELD* m_pRow;
    engine::extension::CCArmature* m_pGrantEffect;
};

#endif

#ifndef CLASSES_UI_UI_TOWNTREENODES_H
#define CLASSES_UI_UI_TOWNTREENODES_H

#include <string>

#include "Classes/UI/UIBase.h"

namespace engine {
namespace extension {
class ActionObject;
}
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// A level's mark on the war tree, lit once the tree reached that level, with the level and the
// HP the level grants. Its dark picture takes the touches; tag and listener go there too.
class UI_TownTreeLevelMark : public UIBase {
public:
    using UIBase::init;
    void setTag(int tag) override;
    // Hides the widget's own: the touch target listens in its place.
    void addTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);

    void setLevel(int level);
    void setHP(int hp);
    virtual void setLight(bool on);
    // The mark lights up as the level is reached.
    virtual void showLight();

protected:
    UI_TownTreeLevelMark(const char* layout, const char* bright, const char* dark);
    bool initMark();

    engine::ui::ImageView* m_pBright;
    engine::ui::ImageView* m_pDark;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::Label* m_pHP;

private:
    const char* m_pLayout;
    const char* m_pBrightName;
    const char* m_pDarkName;
};

// A light: a mark with twinkling stars while lit.
class UI_TownTreeLight : public UI_TownTreeLevelMark {
public:
    static UI_TownTreeLight* create();
    UI_TownTreeLight();
    bool init() override;
    void setLight(bool on) override;
    void showLight() override;
};

// A point: the plain mark of the levels without a light.
class UI_TownTreePoint : public UI_TownTreeLevelMark {
public:
    static UI_TownTreePoint* create();
    UI_TownTreePoint();
    bool init() override;
};

// The door of an artifact: closed until the tree reaches its level, then open; the door the next
// level opens glows. The door picture takes the touches, also once hidden by the opening.
class UI_TownTreeDoor : public UIBase {
public:
    static UI_TownTreeDoor* create();
    UI_TownTreeDoor();
    ~UI_TownTreeDoor() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setTag(int tag) override;
    // Hides the widget's own: the touch target listens in its place.
    void addTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);

    // The artifact's name as the table holds it (GBK).
    void setName(const char* gbkName);
    void setLevel(int level);
    void setLight(bool on);
    bool getLight() const { return m_bLight; }
    // Opens with its animation, then stays open.
    void showLight();
    void showNextLight();

    const char* currentTimeline() const;

private:
    void playCurrent(const char* name);
    void stopCurrent();
    void onOpeningDone(float elapsed);

    engine::ui::Label* m_pName;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::ImageView* m_pLight;
    engine::ui::ImageView* m_pGlow;
    engine::ui::ImageView* m_pOpen;
    engine::ui::ImageView* m_pDoor;
    bool m_bLight;
    engine::extension::ActionObject* m_pCurrent;
    std::string m_strCurrent;
};

#endif

/*
 * Drives the update screen through the GameUpdateView calls made by the splash state. onEnter puts
 * up the logo and schedules showLogo, which replaces the logo with the checking picture. Prompts
 * and failure notices are message boxes added to the root widget. The download prompt's answer
 * comes back to onSelectUpdate, while the failure boxes' buttons raise game events directly.
 * showTipsBox stores its file count and byte total. After a refusal, a touch on the background
 * builds the same prompt again from these values.
 */
#include "Classes/UI/login/UI_GameUpdate.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/LoginBackground.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LoadingBar.h"

using engine::ui::ImageView;
using engine::ui::Label;
using engine::ui::LabelAtlas;
using engine::ui::Layout;
using engine::ui::LoadingBar;

namespace {

const char* const kLayout = "ui_login_1.ExportJson";
const char* const kPromptLayout = "ui_tishijm_4.ExportJson";
// One button, tagged 2, which checks again.
const char* const kFailureLayout = "ui_tishijm_5.ExportJson";
const int kCheckAgainTag = 2;
// Two buttons: yes (tag 2) and no (tag 1).
const char* const kChoiceLayout = "ui_tishijm_4.ExportJson";
const char* const kLogoPicture = "ui/other/logo.png";
// Takes the file count as %d and the size in kilobytes as %.2f.
const char* const kPrompt = "本次更新文件数量为%d,总大小为%.2fK,是否现在更新?";
// The prompt when the server announced no size for a package; it takes the file count.
const char* const kUnknownSizePrompt = "IDS_RESOURCE_UPDATE_SIZE_UNKNOWN";

// Only the index is set; every other field keeps EventDefine's default.
EventDefine eventOf(EVENT_INDEX_DEFINE index)
{
    EventDefine event;
    event.index = index;
    return event;
}

// Skips a null label, which the optional new-version label can be.
void showNumber(LabelAtlas* label, const char* text)
{
    if (label != nullptr) {
        label->setStringValue(text);
    }
}

}  // namespace

UI_GameUpdate* UI_GameUpdate::create()
{
    auto* screen = new UI_GameUpdate();
    return engine::autoreleasedIf(screen, screen->init());
}

void UI_GameUpdate::registerScreen()
{
    ScreenRegistry::Register(SCREEN_GAME_UPDATE,
                             [](engine::CCNode* existing, const ScreenArgs&) -> engine::CCNode* {
                                 return existing != nullptr ? existing : UI_GameUpdate::create();
                             });
}

UI_GameUpdate::UI_GameUpdate()
    : m_pChecking(nullptr),
      m_pUpdatePanel(nullptr),
      m_pProgressText(nullptr),
      m_pPercent(nullptr),
      m_pProgressBar(nullptr),
      m_pNowVersionCaption(nullptr),
      m_pNowVersion(nullptr),
      m_pNewVersionCaption(nullptr),
      m_pNewVersion(nullptr),
      m_pTapToUpdate(nullptr),
      m_bPromptMayReopen(false),
      m_nFileCount(0),
      m_nTotalBytes(0)
{
}

UI_GameUpdate::~UI_GameUpdate() = default;

bool UI_GameUpdate::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    // The shared background goes onto the root before the named widgets are looked up.
    AddLoginBackground(m_pRootWidget);
    engine::ui::Widget* root = m_pRootWidget;
    // Used only to catch touches, so it is not kept as a member.
    engine::ui::Widget* background = nullptr;
    bool bound = BindWidget(root, kLayout, "pic_jiancha", m_pChecking);
    bound &= BindWidget(root, kLayout, "Panel_update", m_pUpdatePanel);
    bound &= BindWidget(root, kLayout, "Label_shuju", m_pProgressText);
    bound &= BindWidget(root, kLayout, "pic_num", m_pPercent);
    bound &= BindWidget(root, kLayout, "LoadingBar_update", m_pProgressBar);
    bound &= BindWidget(root, kLayout, "pic_version_1", m_pNowVersionCaption);
    bound &= BindWidget(root, kLayout, "pic_version_num1", m_pNowVersion);
    bound &= BindWidget(root, kLayout, "pic_dianjigengxin", m_pTapToUpdate);
    bound &= BindWidget(root, kLayout, "pic_black", background);
    if (!bound) {
        return false;
    }
    // These two are optional and not part of bound, so they may stay null.
    m_pNewVersionCaption = FindWidget<ImageView>(root, "pic_version_2");
    m_pNewVersion = FindWidget<LabelAtlas>(root, "pic_version_num2");
    background->setTouchEnabled(true);
    // Background touches reach buttonEvent, which acts only after the prompt has been refused.
    background->addTouchEventListener(this, toucheventselector(UI_GameUpdate::buttonEvent));
    return true;
}

void UI_GameUpdate::onEnter()
{
    UIBase::onEnter();
    ImageView* logo = ImageView::create();
    logo->loadTexture(kLogoPicture, engine::ui::UI_TEX_TYPE_LOCAL);
    logo->setAnchorPoint(engine::CCPoint(0, 0));
    // Tagged so that showLogo can find and remove it.
    addChild(logo, 0, kTagLogo);
    // Runs once, kLogoSeconds after each entry.
    scheduleOnce(schedule_selector(UI_GameUpdate::showLogo), kLogoSeconds);
}

void UI_GameUpdate::onExit()
{
    UIBase::onExit();
}

void UI_GameUpdate::showLogo(float /*dt*/)
{
    removeChildByTag(kTagLogo, true);
    // The other stages are hidden before the checking picture shows.
    hideStages();
    ShowWidget(m_pChecking, true);
}

// Everything but the installed version, which stays as the layout shows it.
void UI_GameUpdate::hideStages()
{
    ShowWidget(m_pChecking, false);
    ShowWidget(m_pUpdatePanel, false);
    ShowWidget(m_pNewVersionCaption, false);
    ShowWidget(m_pNewVersion, false);
    ShowWidget(m_pTapToUpdate, false);
}

void UI_GameUpdate::setNowVersion(const char* version)
{
    showNumber(m_pNowVersion, version);
}

void UI_GameUpdate::setNewVersion(const char* version)
{
    ShowWidget(m_pNewVersionCaption, true);
    ShowWidget(m_pNewVersion, true);
    showNumber(m_pNewVersion, version);
}

void UI_GameUpdate::showTipsBox(int fileCount, long long totalBytes)
{
    m_nFileCount = fileCount;
    m_nTotalBytes = totalBytes;
    std::string prompt;
    // A negative total stands for a size that was not announced, so the dictionary prompt gets
    // only the file count.
    if (totalBytes < 0) {
        prompt = FormatText(
            WordDictory::sharedWordDictory()->GetWordDictoryByKey(kUnknownSizePrompt), {fileCount});
    } else {
        char known[256];
        // Bytes become kilobytes. For example, 3 files and 1536 bytes give a count of 3 and 1.50K;
        // snprintf cuts the text at 255 characters.
        std::snprintf(known, sizeof known, kPrompt, fileCount, totalBytes / 1024.0);
        prompt = known;
    }
    // When the layout cannot be read, no box appears and no answer will ever reach onSelectUpdate.
    if (UIMsgBox* box = addMessageBox(kPromptLayout, prompt.c_str())) {
        box->addButtonTouchEventListener(this, msgboxbuttonselector(UI_GameUpdate::onSelectUpdate));
    }
}

void UI_GameUpdate::showChecking(int sized, int total)
{
    ShowWidget(m_pTapToUpdate, false);
    ShowWidget(m_pChecking, true);
    // The progress panel appears only once a total is known. Before that, only the checking
    // picture shows.
    ShowWidget(m_pUpdatePanel, total > 0);
    if (total > 0) {
        setInfo(static_cast<float>(sized), static_cast<float>(total));
    }
}

void UI_GameUpdate::showCheckFailed(const char* text)
{
    if (UIMsgBox* box = addMessageBox(kFailureLayout, text)) {
        // The single button raises the check again rather than reporting to this screen.
        box->setBtnGameEvent(kCheckAgainTag, eventOf(EVENT_CHECK_UPDATE_AGAIN));
    }
}

void UI_GameUpdate::showUpdateFailed(const char* text)
{
    if (UIMsgBox* box = addMessageBox(kChoiceLayout, text)) {
        // The same two-button layout as the prompt, but here the tags map to game events: 2
        // retries, 1 goes on without the download.
        box->setBtnGameEvent(kRetryTag, eventOf(EVENT_CHECK_UPDATE_AGAIN));
        box->setBtnGameEvent(kGoOnTag, eventOf(EVENT_SKIP_RESOURCE_UPDATE));
    }
}

UIMsgBox* UI_GameUpdate::addMessageBox(const char* layout, const char* text)
{
    auto* box = new UIMsgBox();
    // On failure the box is deleted, not autoreleased, since nothing else holds it yet. After
    // success, autorelease leaves the root's addChild as its owner.
    if (!box->init() || !box->loadModel(layout) || m_pRootWidget == nullptr) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    box->setPrompt(text);
    m_pRootWidget->addChild(box);
    return box;
}

void UI_GameUpdate::onSelectUpdate(engine::CCObject* /*sender*/, int tag)
{
    // Only tag 2 starts the download; any other tag counts as a refusal.
    if (tag == kAcceptTag) {
        // Once the download has begun, a touch on the background must not offer it again.
        m_bPromptMayReopen = false;
        Game::sharedGame()->TransformEvent(EVENT_START_RESOURCE_UPDATE, 0, 0, 0);
        return;
    }
    // After a refusal, only the tap-to-update picture remains, and background touches may now
    // reopen the prompt.
    m_bPromptMayReopen = true;
    hideStages();
    ShowWidget(m_pTapToUpdate, true);
}

void UI_GameUpdate::buttonEvent(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    // Only a finished touch counts, and only after the prompt was refused.
    if (type == engine::ui::TOUCH_EVENT_ENDED && m_bPromptMayReopen) {
        showTipsBox(m_nFileCount, m_nTotalBytes);
    }
}

void UI_GameUpdate::showUpdating()
{
    hideStages();
    ShowWidget(m_pUpdatePanel, true);
    // A total of 0 shows "0/0" and 0 percent.
    setInfo(0, 0);
}

void UI_GameUpdate::setInfo(float done, float total)
{
    int percent = 0;
    char progress[32] = "0/0";
    // A zero total skips the division. For example, done 3 and total 7 give "3/7" and
    // ceil(42.857…) = 43.
    if (total != 0) {
        std::snprintf(progress, sizeof progress, "%d/%d", ClampToInt(done), ClampToInt(total));
        percent = ClampToInt(std::ceil(static_cast<double>(done) * 100 / total));
    }
    m_pProgressText->setText(progress);
    char percentText[16];
    std::snprintf(percentText, sizeof percentText, "%d", percent);
    showNumber(m_pPercent, percentText);
    // The bar and the number show the same percent.
    m_pProgressBar->setPercent(percent);
}

/*
 * Runs the login screen. init loads the layout, puts the shared animated background under it,
 * plays the timelines and a particle effect, and routes the begin, account and server buttons to
 * buttonEvent by tag. changeSeverInfo sets the chosen server and showNoServer clears it. That
 * choice decides whether account switching and login are refused for maintenance. Leaving the
 * screen stops its timelines and drops the particles.
 */
#include "Classes/UI/login/UI_GameLogin.h"

#include <string>
#include <utility>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/login/LoginBackground.h"
#include "Classes/UI/login/ZoneTitle.h"
#include "Classes/shell/PlatformHelper.h"
#include "Classes/shell/channel/ChannelAccountService.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

using engine::extension::ActionObject;
using engine::ui::Button;
using engine::ui::Label;
using engine::ui::LabelAtlas;

namespace {

const char* const kLayout = "ui_login_2.ExportJson";
const char* const kLogoPicture = "ui/other/logo_2.png";
const char* const kParticles = "effects/ui_lizi_zuping.plist";
const engine::CCPoint kParticlesAt(320, 960);
const char* const kBackgroundTimelines[] = {"anim_yun_1", "anim_yun_2", "anim_bg"};
const char* const kBeginTimeline = "pic_begin";
const char* const kMaintenanceTip = "IDS_2013_0723_LOGINSERVERERROR";
// This build's own words: the game's texts know only the phone's channel services.
const char* const kNoChannelAccountTip = "No channel accounts here: press Begin";

}  // namespace

UI_GameLogin* UI_GameLogin::create()
{
    auto* screen = new UI_GameLogin();
    return engine::autoreleasedIf(screen, screen->init());
}

void UI_GameLogin::registerScreen()
{
    ScreenRegistry::Register(SCREEN_GAME_LOGIN,
                             [](engine::CCNode* existing, const ScreenArgs&) -> engine::CCNode* {
                                 // An existing screen is reused instead of a second one being
                                 // made.
                                 return existing != nullptr ? existing : UI_GameLogin::create();
                             });
}

UI_GameLogin::UI_GameLogin()
    : m_pBeginButton(nullptr),
      m_pServerButton(nullptr),
      m_pServerName(nullptr),
      m_pVersion(nullptr),
      m_pServerInfo(nullptr),
      m_pBackground(nullptr),
      m_pBeginAnimation(nullptr),
      m_pParticles(nullptr)
{
}

UI_GameLogin::~UI_GameLogin() = default;

bool UI_GameLogin::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Widget* root = m_pRootWidget;
    // Kept so that stopTimelines reaches the timelines of this screen's own copy.
    m_pBackground = AddLoginBackground(root);
    for (const char* name : kBackgroundTimelines) {
        PlayTimeline(m_pBackground, name);
    }
    if (auto* logo = FindWidget<engine::ui::ImageView>(root, "logo")) {
        logo->loadTexture(kLogoPicture, engine::ui::UI_TEX_TYPE_LOCAL);
    }
    // The account button stays local: once its listener is set, buttonEvent needs only its tag.
    Button* account = nullptr;
    // With &= every binding is tried; any one missing fails init.
    bool bound = BindWidget(root, kLayout, "Button_begin", m_pBeginButton);
    bound &= BindWidget(root, kLayout, "Button_account", account);
    bound &= BindWidget(root, kLayout, "Button_server", m_pServerButton);
    bound &= BindWidget(root, kLayout, "Label_servername", m_pServerName);
    bound &= BindWidget(root, kLayout, "pic_version_num", m_pVersion);
    if (!bound) {
        return false;
    }
    const engine::ui::SEL_TouchEvent listener = toucheventselector(UI_GameLogin::buttonEvent);
    // Each button is paired with the tag that buttonEvent switches on.
    const std::pair<Button*, int> buttons[] = {
        {m_pBeginButton, kBeginTag}, {account, kAccountTag}, {m_pServerButton, kServerTag}};
    for (const auto& [button, tag] : buttons) {
        button->setTouchEnabled(true);
        ListenByTag(button, tag, this, listener);
    }
    m_pVersion->setStringValue(Game::sharedGame()->GetVersionName());
    // Kept so it can be stopped on exit.
    m_pBeginAnimation = PlayTimeline(root, kBeginTimeline);
    m_pParticles = engine::CCParticleSystemQuad::create(kParticles);
    // Without the particle file the screen still opens, just without particles.
    if (m_pParticles != nullptr) {
        m_pParticles->setPosition(kParticlesAt);
        root->addNode(m_pParticles);
    }
    return true;
}

void UI_GameLogin::onExit()
{
    // After the base onExit the timelines stop and the particles are removed. The pointer is
    // nulled so a later onExit removes nothing twice.
    UIBase::onExit();
    stopTimelines();
    if (m_pParticles != nullptr && m_pRootWidget != nullptr) {
        m_pRootWidget->removeNode(m_pParticles);
        m_pParticles = nullptr;
    }
}

// The timelines of this screen's own copies: a copy read again would have timelines of its own,
// and stopping those would leave these running.
void UI_GameLogin::stopTimelines()
{
    for (const char* name : kBackgroundTimelines) {
        if (ActionObject* timeline = FindTimeline(m_pBackground, name)) {
            timeline->stop();
        }
    }
    if (m_pBeginAnimation != nullptr) {
        m_pBeginAnimation->stop();
    }
}

bool UI_GameLogin::refusesMaintenance() const
{
    // With no server chosen nothing is refused; only a server in the maintenance state is, with a
    // tip.
    if (m_pServerInfo == nullptr || m_pServerInfo->state != ServerInfo::STATE_MAINTENANCE) {
        return false;
    }
    PopupTipByKey(kMaintenanceTip);
    return true;
}

void UI_GameLogin::buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type)
{
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // Acts as the finger goes down; the tag is read from the sender once it is cast to a widget.
    if (type != engine::ui::TOUCH_EVENT_BEGAN || button == nullptr) {
        return;
    }
    PlayClick();
    switch (button->getTag()) {
        case kServerTag:
            // The server list opens even while the chosen server is under maintenance.
            Game::sharedGame()->TransformEvent(EVENT_OPEN_SERVER_LIST, 0, 0, 0);
            break;
        case kAccountTag:
            if (refusesMaintenance()) {
                break;
            }
            // Without a configured account the desktop's login view would close at once and
            // say nothing: the player is told why instead.
            if (!ChannelAccountService::instance()->hasAccount()) {
                Game::sharedGame()->PopupSystemTips(kNoChannelAccountTip);
                break;
            }
            PlatformHelper::defaultHelper()->switchAccount();
            break;
        case kBeginTag:
            if (refusesMaintenance()) {
                break;
            }
            // A nonzero channel id hands login to the platform helper; 0 starts the game's own
            // login.
            if (Game::sharedGame()->m_nChannelId != 0) {
                PlatformHelper::defaultHelper()->doLogin();
            } else {
                BeginLogin();
            }
            break;
        default:
            break;
    }
}

void UI_GameLogin::BeginLogin()
{
    // No maintenance check is made here; buttonEvent makes it before calling.
    PopupTipByKey("IDS_2013_0723_LOGINLOADING");
    Game::sharedGame()->beginWaitingSeverResponse();
    Game::sharedGame()->TransformEvent(EVENT_BEGIN_LOGIN, 0, 0, 0);
}

void UI_GameLogin::changeSeverInfo(ServerInfo* server)
{
    m_pServerInfo = server;
    // A null server clears the choice but leaves the label showing the previous name.
    if (server == nullptr) {
        return;
    }
    m_pServerName->setText(ZoneTitle(*server));
}

void UI_GameLogin::showNoServer(const char* text)
{
    // Clearing the server also lifts any maintenance refusal until a server is chosen again.
    m_pServerInfo = nullptr;
    m_pServerName->setText(text);
}

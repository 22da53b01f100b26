/*
 * Helpers the town screens call on a BuildingObj: loading the building's layout from its base row,
 * keeping the moon well's particle systems in step with its state, writing level digits, working
 * out the cooldown and fill checks, and playing one-shot armatures and guide steps. Requests are
 * throttled through one map from building id to a snapshot of the record at send time.
 * SendBuildingRequest adds an entry, IsRequestOut drops it once the record has moved away from the
 * snapshot or the patience time has passed, and ForgetBuildingRequests empties it.
 */
#include "Classes/UI/town/TownSupport.h"

#include <map>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/data/BuildingObj.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Public/BuildingConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace town {

namespace {

const int kLayoutColumn = 2;
const int kMoonBothTag = 12;
const int kMoonProducingTag = 11;

// What a request waits to see change in its building's record.
struct RequestOut {
    int sentAt;
    int state;
    int level;
    int lastLevelTime;
    int stored;
};

// Function-local static, made on first use and shared by every caller.
std::map<int, RequestOut>& RequestsOut()
{
    static std::map<int, RequestOut> requests;
    return requests;
}

// Any change to state, level or level-up time counts as the answer, as does a store smaller than
// before; a store that grew, as from production, does not. Example: sent at 1000 with nothing
// changed, the request counts as answered from now = 1010.
bool Answered(const RequestOut& out, const Building& record, int now)
{
    return record.m_nState != out.state || record.m_nLevel != out.level ||
           record.m_nLastLevelTime != out.lastLevelTime || record.m_nStored < out.stored ||
           PatienceRanOut(out.sentAt, now);
}

// Removes a once-played armature when its movement ends.
class OnceArmatureRemover : public engine::CCObject {
public:
    // One remover serves every armature PlayArmatureOnce starts, as their callback target.
    static OnceArmatureRemover* shared()
    {
        static OnceArmatureRemover remover;
        return &remover;
    }

    void onMovement(engine::extension::CCArmature* armature,
                    engine::extension::MovementEventType type, const char* /*movement*/)
    {
        // Any event but START, a movement's completion included, ends the armature: it is stopped
        // and taken off its parent.
        if (armature == nullptr || type == engine::extension::START) {
            return;
        }
        armature->getAnimation()->stop();
        armature->removeFromParentAndCleanup(true);
    }
};

void EnsureParticles(engine::ui::Widget* host, const char* file, int tag)
{
    // The tag keeps repeated updates from stacking a second system; when the file cannot be read
    // nothing is added and the next call tries again.
    if (host->getNodeByTag(tag) != nullptr) {
        return;
    }
    if (engine::CCNode* particles = GroupedParticles(file)) {
        host->addNode(particles, 0, tag);
    }
}

}  // namespace

engine::ui::Widget* LoadBuildingLayout(const BuildingObj& building)
{
    const Building* record = building.getBuildingData();
    const FIELD* row =
        record != nullptr ? FindTableRow(TABLE_BASEBUILDINGS, record->m_nType) : nullptr;
    const char* path = TableCellText(TABLE_BASEBUILDINGS, row, kLayoutColumn);
    if (path[0] == '\0') {
        SDK_Log("building %d has no layout in its base row: not shown", building.getId());
        return nullptr;
    }
    engine::ui::Widget* root =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path);
    if (root == nullptr) {
        SDK_Log("building layout %s cannot be read: building %d not shown", path, building.getId());
    }
    return root;
}

void UpdateMoonWellParticles(const BuildingObj& building, engine::ui::Widget* buildingRoot)
{
    if (building.getLogicType() != BUILDING_LOGIC_MOON_WELL || buildingRoot == nullptr) {
        return;
    }
    engine::ui::Widget* host = engine::ui::UIHelper::seekWidgetByName(buildingRoot, "eff_moon_1");
    if (host == nullptr) {
        return;
    }
    // Full keeps the producing system alongside its own; producing removes the full-only one; any
    // other state clears every node on the host, not only these two tags.
    switch (building.getBuildingData()->m_nState) {
        case BuildingObj::STATE_FULL:
            EnsureParticles(host, "effects/land_moon_1.plist", kMoonBothTag);
            EnsureParticles(host, "effects/land_moon_2.plist", kMoonProducingTag);
            break;
        case BuildingObj::STATE_PRODUCING:
            EnsureParticles(host, "effects/land_moon_2.plist", kMoonProducingTag);
            host->removeNodeByTag(kMoonBothTag);
            break;
        default:
            host->removeAllNodes();
            break;
    }
}

void ShowLevelDigits(const BuildingObj& building, engine::ui::Widget* buildingRoot)
{
    auto* digits = buildingRoot != nullptr
                       ? dynamic_cast<engine::ui::LabelAtlas*>(
                             engine::ui::UIHelper::seekWidgetByName(buildingRoot, "word_num"))
                       : nullptr;
    if (digits != nullptr) {
        digits->setStringValue(std::to_string(building.getBuildingData()->m_nLevel));
    }
}

int RemainingCooldown(const BuildingObj& building)
{
    const Building* record = building.getBuildingData();
    const _DBC_T_BUILDINGLEVELCFG* row =
        record != nullptr
            ? BuildingConfig::getSingleton()->getLevelCfg(record->m_nType, record->m_nLevel)
            : nullptr;
    if (row == nullptr) {
        return 0;
    }
    // Summed in 64 bits. Example: a cooldown of 3600 in column 7, last level-up at 1000 and now
    // 2000 leave 2600 seconds.
    const long long end =
        static_cast<long long>(row->col7) + building.getBuildingData()->m_nLastLevelTime;
    // The level-up time and the clock are the server's, anywhere in 32 bits: what is left may
    // pass int's range, and reads as its top rather than as what a narrowing would wrap it to.
    const long long left = end - Game::sharedGame()->GetServerTimeNow();
    return left > 0 ? ClampToInt(left) : 0;
}

std::string FormatCountdown(int seconds)
{
    // Example: 3725 seconds gives 01:02:05; 360000 gives 100:00:00, as %02d only pads.
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    char text[32];
    snprintf(text, sizeof(text), "%02d:%02d:%02d", hours, minutes, seconds % 60);
    return text;
}

bool HoldsTenthOfCapacity(const BuildingObj& building)
{
    const Building* record = building.getBuildingData();
    const _DBC_T_BUILDINGLEVELCFG* row = building.getLevelCfg();
    // A capacity of 0 or less returns false before the division. Example: 50 stored of 500 gives
    // 0.1, which passes.
    if (record == nullptr || row == nullptr || row->col13 <= 0) {
        return false;
    }
    const float ratio = static_cast<float>(record->m_nStored) / static_cast<float>(row->col13);
    return ratio >= 0.1f;
}

bool PatienceRanOut(int sentAt, int now)
{
    // Example: sentAt 1000 and now 1010 give 10 and count; now 990 gives -10 and does not.
    return static_cast<long long>(now) - sentAt >= kRequestPatienceSeconds;
}

bool IsRequestOut(const BuildingObj& building)
{
    const Building* record = building.getBuildingData();
    auto out = RequestsOut().find(building.getId());
    if (record == nullptr || out == RequestsOut().end()) {
        return false;
    }
    // The stale entry is erased here, when asked, so the map is pruned only by this check and
    // ForgetBuildingRequests.
    if (Answered(out->second, *record, Game::sharedGame()->GetServerTimeNow())) {
        RequestsOut().erase(out);
        return false;
    }
    return true;
}

bool SendBuildingRequest(const BuildingObj& building, CSBuildingOperation::eBOType operation)
{
    const Building* record = building.getBuildingData();
    if (record == nullptr || IsRequestOut(building)) {
        return false;
    }
    // The snapshot is recorded only after the send succeeds, so a failed send leaves the building
    // free to try again; its time is read before sending.
    const int now = Game::sharedGame()->GetServerTimeNow();
    if (!Game::sharedGame()->GetNetworkManager()->SendBuildingOperation(building.getId(), operation,
                                                                        0, 0)) {
        return false;
    }
    RequestsOut()[building.getId()] = {now, record->m_nState, record->m_nLevel,
                                       record->m_nLastLevelTime, record->m_nStored};
    return true;
}

void ForgetBuildingRequests()
{
    RequestsOut().clear();
}

engine::CCNode* PlayArmatureOnce(engine::CCNode* host, const char* name, const char* movement,
                                 int zOrder, const engine::CCPoint& position)
{
    engine::extension::CCArmature* armature = engine::extension::CCArmature::create(name);
    if (armature == nullptr || host == nullptr) {
        return nullptr;
    }
    armature->setPosition(position);
    armature->getAnimation()->setMovementEventCallFunc(
        OnceArmatureRemover::shared(), movementEvent_selector(OnceArmatureRemover::onMovement));
    if (movement != nullptr) {
        armature->getAnimation()->play(movement, -1, -1, 0);
    } else {
        armature->getAnimation()->playWithIndex(0);
    }
    // A Widget host takes the armature through addNode, any other node through addChild.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(host)) {
        widget->addNode(armature, zOrder);
    } else {
        host->addChild(armature, zOrder);
    }
    return armature;
}

bool ContinueGuide(int current, int next)
{
    // A guide at another step is left as it is, so a call made out of sequence does nothing.
    if (BeginnerGuideLayer::getCurStepId() != current) {
        return false;
    }
    BeginnerGuideLayer::ShowBeginnerGuide(next, nullptr);
    return true;
}

engine::CCNode* GroupedParticles(const char* file)
{
    engine::CCParticleSystemQuad* particles = engine::CCParticleSystemQuad::create(file);
    if (particles != nullptr) {
        // Grouped positions let live particles move with the host as it moves.
        particles->setPositionType(engine::kCCParticlePositionGrouped);
    }
    return particles;
}

}  // namespace town

/*
 * Caches each layout tree read from a file, keyed by its path, and hands out clones of it. A file
 * is parsed only once, until PurgeLayoutTemplates releases the kept trees.
 */
#include "Classes/UI/LayoutTemplates.h"

#include <map>
#include <string>

#include "base/Utility.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

std::map<std::string, engine::ui::Widget*>& templates()
{
    static std::map<std::string, engine::ui::Widget*> kept;
    return kept;
}

}  // namespace

engine::ui::Widget* CloneLayoutTemplate(const char* path)
{
    auto kept = templates().find(path);
    if (kept == templates().end()) {
        engine::ui::Widget* read =
            engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path);
        // A failed read is not cached, so the next call tries the file again.
        if (read == nullptr) {
            SDK_Log("layout %s cannot be read: nothing is made of it", path);
            return nullptr;
        }
        // The tree is retained so it outlives the autorelease pool; the matching release is in
        // PurgeLayoutTemplates.
        read->retain();
        kept = templates().emplace(path, read).first;
    }
    return kept->second->clone();
}

void PurgeLayoutTemplates()
{
    for (auto& kept : templates()) {
        kept.second->release();
    }
    templates().clear();
}

#ifndef EXTENSIONS_EDITOR_READER_SCENEREADER_H
#define EXTENSIONS_EDITOR_READER_SCENEREADER_H

#include "extensions/editor/Json/JsonDocument.h"

namespace engine {

class CCNode;

namespace extension {

// Builds a node tree from a scene file of the UI editor: plain nodes ("game objects") carrying
// components that show or play something, and the file's triggers, which go to TriggerMng.
class SceneReader {
public:
    virtual ~SceneReader();

    // The reader, made on first use; making it registers the four component classes.
    static SceneReader* sharedSceneReader();

    // The root node of the file (autoreleased), or null when the file cannot be read or its
    // root is not a "CCNode" object. The triggers of every file read are kept, root or not.
    CCNode* createNodeWithSceneFile(const char* fileName);

    bool readJson(const char* fileName, rapidjson::Document& document);
    // Builds one game object and its subtree under the parent (null for none); null when its
    // class is not "CCNode".
    CCNode* createObject(const rapidjson::Value& object, CCNode* parent);
    void setPropertyFromJsonDict(const rapidjson::Value& object, CCNode* node);

    // The root node of the last file built; not retained.
    CCNode* getNode() const { return m_pNode; }

private:
    SceneReader();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    CCNode* createObjectAtDepth(const rapidjson::Value& object, CCNode* parent, int depth);
    void attachComponents(const rapidjson::Value& object, CCNode* node);

    CCNode* m_pNode;

    static SceneReader* _sharedReader;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_READER_SCENEREADER_H

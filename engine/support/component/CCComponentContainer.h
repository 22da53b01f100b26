#ifndef ENGINE_SUPPORT_COMPONENT_CCCOMPONENTCONTAINER_H
#define ENGINE_SUPPORT_COMPONENT_CCCOMPONENTCONTAINER_H

namespace engine {

class CCComponent;
class CCDictionary;
class CCNode;

// The components of one node, by name, in the order they were added. Made and deleted by its
// node; the first component registers the node for per-frame updates.
class CCComponentContainer {
public:
    explicit CCComponentContainer(CCNode* owner);
    virtual ~CCComponentContainer();

    CCComponentContainer(const CCComponentContainer&) = delete;
    CCComponentContainer& operator=(const CCComponentContainer&) = delete;

    virtual CCComponent* get(const char* name) const;
    virtual bool add(CCComponent* component);
    virtual bool remove(const char* name);
    virtual bool remove(CCComponent* component);
    virtual void removeAll();
    virtual void visit(float delta);

    bool isEmpty() const;

private:
    void detach(CCComponent* component);

    // Keyed by component name; null until the first add.
    CCDictionary* m_pComponents;
    CCNode* m_pOwner;
};

}  // namespace engine

#endif  // ENGINE_SUPPORT_COMPONENT_CCCOMPONENTCONTAINER_H

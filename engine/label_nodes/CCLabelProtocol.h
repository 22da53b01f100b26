#ifndef ENGINE_LABEL_NODES_CCLABELPROTOCOL_H
#define ENGINE_LABEL_NODES_CCLABELPROTOCOL_H

namespace engine {

// What every label offers: its text, set and read as UTF-8.
class CCLabelProtocol {
public:
    virtual ~CCLabelProtocol() = default;

    virtual void setString(const char* label) = 0;
    virtual const char* getString() = 0;
};

}  // namespace engine

#endif  // ENGINE_LABEL_NODES_CCLABELPROTOCOL_H

// Reads a layout file into a node tree.
//
// For each node, in this order: the loader (by custom class, else by type) makes it; its
// attributes are applied; its custom properties go to the node itself (when it is a
// MemberBinder) and then to the reader's extra assigner; its member binding and its
// handler go to the root (or the owner, as the file says) and then to the reader's extras; its
// children are built; a node that is a LoadListener hears onLayoutLoaded. The root hears it
// last, after its timelines are attached, then the reader's extra listener.
// Timeline callback keys are resolved like menu handlers, on the root or the owner, once the
// tree is built. Names nobody takes are ignored (an unresolved handler is logged). A missing
// file gives null; a damaged one is logged with its offset and what was parsed is built. Files
// are compiled once (LayoutCache).
//
// Reads nest: a loader or a binding may read another file through the same reader while this
// one is being built; each read keeps its own document, owner and root.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LoaderLibrary.h"

namespace eng {

class LayoutReader : public Ref {
public:
    static LayoutReader* create(LoaderLibrary* library, MemberBinder* memberAssigner = nullptr,
                                HandlerResolver* selectorResolver = nullptr,
                                LoadListener* listener = nullptr);  // autoreleased
    LayoutReader(LoaderLibrary* library, MemberBinder* memberAssigner = nullptr,
                 HandlerResolver* selectorResolver = nullptr, LoadListener* listener = nullptr);
    ~LayoutReader() override;

    // The root of the file's tree (autoreleased), or null.
    Node* readFile(const std::string& fileName, Ref* owner = nullptr);
    Node* readString(const std::string& xml, const std::string& sourceName, Ref* owner = nullptr);
    Node* readDocument(const std::shared_ptr<const LayoutDocument>& document, Ref* owner = nullptr);

    LoaderLibrary* getLibrary() const { return _library; }
    // Of the innermost read in progress; null between reads.
    Ref* getOwner() const { return _read ? _read->owner : nullptr; }
    Node* getRootNode() const { return _read ? _read->root : nullptr; }
    static void purgeCache() { LayoutCache::purge(); }

private:
    // One read: lives on the stack of readDocument, so a nested read cannot disturb it.
    struct ReadState {
        const LayoutDocument& document;
        Ref* owner;
        Node* root = nullptr;
        NodeLoader* rootLoader = nullptr;
    };
    Node* buildNode(ReadState& read, const LayoutNodeDesc& desc, Node* parent);
    void assignProperties(const LayoutNodeDesc& desc, Node* node);
    void bindMember(const ReadState& read, const LayoutNodeDesc& desc, Node* node);
    void bindHandler(const ReadState& read, const LayoutNodeDesc& desc, Node* node);
    MenuHandler resolveMenuHandler(Ref* target, const char* name) const;
    void attachTimelines(const ReadState& read, const std::shared_ptr<const LayoutDocument>& document);
    static Ref* bindTarget(const ReadState& read, BindTarget target);
    static void warn(const ReadState& read, size_t offset, const std::string& what);

    LoaderLibrary* _library;  // retained
    MemberBinder* _memberAssigner;
    HandlerResolver* _selectorResolver;
    LoadListener* _listener;
    ReadState* _read = nullptr;  // the innermost read in progress
};

}  // namespace eng

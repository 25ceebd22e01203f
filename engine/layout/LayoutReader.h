// Reads a layout file into a node tree.
//
// For each node, in this order: the loader (by custom class, else by type) makes it; its
// attributes are applied; its custom properties go to the node itself (when it is a
// MemberBinder) and then to the reader's extra assigner; its member binding and its
// handler go to the root (or the owner, as the file says) and then to the reader's extras; its
// children are built; a node that is a LoadListener hears onLayoutLoaded. The root hears it
// last, after its timelines are attached, then the reader's extra listener.
// Names nobody takes are ignored. A missing file gives null; a damaged one is logged with its
// offset and what was parsed is built. Files are compiled once (LayoutCache).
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
    Ref* getOwner() const { return _owner; }
    Node* getRootNode() const { return _root; }  // while reading
    static void purgeCache() { LayoutCache::purge(); }

private:
    Node* buildNode(const LayoutNodeDesc& desc, Node* parent);
    void assignProperties(const LayoutNodeDesc& desc, Node* node);
    void bindMember(const LayoutNodeDesc& desc, Node* node);
    void bindHandler(const LayoutNodeDesc& desc, Node* node);
    Ref* bindTarget(BindTarget target) const;
    void warn(const LayoutNodeDesc& desc, const std::string& what) const;

    LoaderLibrary* _library;  // retained
    MemberBinder* _memberAssigner;
    HandlerResolver* _selectorResolver;
    LoadListener* _listener;
    // State of the read in progress.
    const LayoutDocument* _document = nullptr;
    Ref* _owner = nullptr;
    Node* _root = nullptr;
    NodeLoader* _rootLoader = nullptr;
};

}  // namespace eng

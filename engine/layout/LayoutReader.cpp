// Building a node tree from a compiled layout: loaders, attributes and the binding questions.
#include "engine/layout/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/MenuItem.h"

namespace eng {

LayoutReader* LayoutReader::create(LoaderLibrary* library, MemberBinder* memberAssigner,
                                   HandlerResolver* selectorResolver, LoadListener* listener) {
    auto* reader = new LayoutReader(library, memberAssigner, selectorResolver, listener);
    reader->autorelease();
    return reader;
}

// Only the library is retained. The binder, resolver and listener are plain pointers, so whoever
// passes them must keep them alive for as long as the reader may read.
LayoutReader::LayoutReader(LoaderLibrary* library, MemberBinder* memberAssigner,
                           HandlerResolver* selectorResolver, LoadListener* listener)
    : _library(library), _memberAssigner(memberAssigner), _selectorResolver(selectorResolver), _listener(listener) {
    if (_library) _library->retain();
}

LayoutReader::~LayoutReader() {
    if (_library) _library->release();
}

Node* LayoutReader::readFile(const std::string& fileName, Ref* owner) {
    auto document = LayoutCache::load(fileName);
    return document ? readDocument(document, owner) : nullptr;
}

// Compiles the text on each call instead of going through LayoutCache; sourceName becomes the
// document path shown in log lines.
Node* LayoutReader::readString(const std::string& xml, const std::string& sourceName, Ref* owner) {
    return readDocument(LayoutDocument::compile(xml, sourceName), owner);
}

Node* LayoutReader::readDocument(const std::shared_ptr<const LayoutDocument>& document, Ref* owner) {
    if (!document || !document->hasRoot || !_library) return nullptr;
    retain();  // a loader may let go of the reader that is building its node
    ReadState read{*document, owner};
    // Reads form a stack through this saved pointer. If building file A makes a loader read file
    // B, getOwner and getRootNode answer for B until B returns, then for A again.
    ReadState* outer = _read;
    _read = &read;
    Node* root = buildNode(read, document->root, nullptr);
    // A null root means its loader was missing or made no node; no timelines are attached and no
    // listener is called.
    if (root) {
        attachTimelines(read, document);
        if (auto* listener = dynamic_cast<LoadListener*>(root)) listener->onLayoutLoaded(root, read.rootLoader);
        if (_listener) _listener->onLayoutLoaded(root, read.rootLoader);
    }
    _read = outer;
    // Must stay the last use of the reader: if a loader dropped the other references, this release
    // destroys it, and touching a member afterwards would read freed memory.
    release();
    return root;
}

// Builds one list of targets per timeline, in document order, and hands them to the manager
// together with the document. Runs after the whole tree is built, so handlers are resolved on a
// complete root.
void LayoutReader::attachTimelines(const ReadState& read, const std::shared_ptr<const LayoutDocument>& document) {
    if (document->timelines.empty()) return;
    AnimationManager::CallbackTargets callbacks;
    for (const LayoutTimeline& timeline : document->timelines) {
        std::vector<AnimationManager::CallbackTarget> resolved;
        for (const LayoutCallbackKey& key : timeline.callbacks) {
            Ref* target = bindTarget(read, key.target);
            MenuHandler handler = resolveMenuHandler(target, key.handler.c_str());
            if (!handler)
                warn(read, key.offset, "timeline " + timeline.name + ": callback handler \"" + key.handler +
                                           "\" was not resolved");
            // An unresolved key still gets an entry, with a null target, so entry i always belongs
            // to callbacks[i]. With three keys and the second unresolved, skipping it would put
            // the third handler at the second key's place.
            resolved.push_back({handler ? target : nullptr, handler});
        }
        callbacks.push_back(std::move(resolved));
    }
    AnimationManager* manager = AnimationManager::create(document, read.root, std::move(callbacks));
    // The manager is set on the root before autoplay starts and before any root listener is
    // called, so both find it in place.
    read.root->setUserObject(manager);
    std::string autoplay = manager->getAutoplayTimelineName();
    if (!autoplay.empty()) manager->play(autoplay);
}

void LayoutReader::warn(const ReadState& read, size_t offset, const std::string& what) {
    log("layout %s (offset %zu): %s", read.document.path.c_str(), offset, what.c_str());
}

// Builds one node and then, by recursion, its subtree. It returns null before touching the
// children when no node can be made, so a failed node takes its whole branch with it.
Node* LayoutReader::buildNode(ReadState& read, const LayoutNodeDesc& desc, Node* parent) {
    NodeLoader* loader = _library->findLoader(desc.className, desc.type);
    if (!loader) {
        warn(read, desc.offset, "no loader for type \"" + desc.type + "\" (class \"" + desc.className + "\"); node skipped");
        return nullptr;
    }
    Node* node = loader->createNode(parent, this);
    if (!node) {
        warn(read, desc.offset, "the loader of \"" + desc.type + "\" made no node; node skipped");
        return nullptr;
    }
    // The first node made is the root. It is recorded before any binding because bindTarget reads
    // read.root, and the root may bind a member or handler to itself.
    const bool isRoot = read.root == nullptr;
    if (isRoot) {
        read.root = node;
        read.rootLoader = loader;
    }
    if (!desc.name.empty()) node->setName(desc.name);

    // The parent's own attributes are already applied here, since children are built last; lengths
    // relative to the parent therefore see its final size. The root measures against the window.
    const Size parentSize = parent ? parent->getContentSize() : Director::getInstance()->getWinSize();
    const LayoutContext context{parentSize, read.document.path, desc.offset};
    // The list is sorted by id, which is the order of application, so it must not be reordered. A
    // refused attribute is logged and the rest still apply.
    for (const LayoutAttribute& attribute : desc.attributes)
        if (!loader->applyAttribute(node, attribute, context))
            warn(read, desc.offset, std::string("attribute ") + layoutAttrName(attribute.id) +
                                        " does not apply to type \"" + desc.type + "\"");

    // Added after the attributes, so the z order passed is the one they set. The root has no
    // parent here; the caller places it.
    if (parent) parent->addChild(node, node->getLocalZOrder());
    assignProperties(desc, node);
    bindMember(read, desc, node);
    bindHandler(read, desc, node);
    // The result is ignored on purpose: a child that fails is left out and its siblings are still
    // built.
    for (const LayoutNodeDesc& child : desc.children) buildNode(read, child, node);
    // Listeners below the root are called children first, each with its subtree complete. The root
    // waits for readDocument, which attaches the timelines first.
    if (!isRoot)
        if (auto* listener = dynamic_cast<LoadListener*>(node)) listener->onLayoutLoaded(node, loader);
    return node;
}

void LayoutReader::assignProperties(const LayoutNodeDesc& desc, Node* node) {
    if (desc.properties.empty()) return;
    auto* own = dynamic_cast<MemberBinder*>(node);
    for (const auto& [name, value] : desc.properties) {
        // The extra assigner is asked only when the node is no MemberBinder or declines the
        // property.
        bool taken = own && own->bindCustomProperty(node, name.c_str(), value);
        if (!taken && _memberAssigner) _memberAssigner->bindCustomProperty(node, name.c_str(), value);
    }
}

Ref* LayoutReader::bindTarget(const ReadState& read, BindTarget target) {
    return target == BindTarget::Owner ? read.owner : read.root;
}

void LayoutReader::bindMember(const ReadState& read, const LayoutNodeDesc& desc, Node* node) {
    if (desc.member.empty()) return;
    // Null when the file names the owner but the read was given none. The cast below then gives
    // null too, and only the extra assigner is asked, with a null target.
    Ref* target = bindTarget(read, desc.memberTarget);
    bool taken = false;
    if (auto* assigner = dynamic_cast<MemberBinder*>(target))
        taken = assigner->bindMember(target, desc.member.c_str(), node);
    if (!taken && _memberAssigner) _memberAssigner->bindMember(target, desc.member.c_str(), node);
}

// Asks the target first, then the reader's extra resolver; null when neither knows the name.
// Shared by menu items and timeline callback keys.
MenuHandler LayoutReader::resolveMenuHandler(Ref* target, const char* name) const {
    auto* resolver = dynamic_cast<HandlerResolver*>(target);
    MenuHandler selector = resolver ? resolver->resolveMenuHandler(target, name) : nullptr;
    if (!selector && _selectorResolver) selector = _selectorResolver->resolveMenuHandler(target, name);
    return selector;
}

void LayoutReader::bindHandler(const ReadState& read, const LayoutNodeDesc& desc, Node* node) {
    if (desc.handler.empty()) return;
    Ref* target = bindTarget(read, desc.handlerTarget);
    auto* resolver = dynamic_cast<HandlerResolver*>(target);
    const char* name = desc.handler.c_str();
    // Menu items are tested before controls, so a node that is both would be bound as a menu item.
    if (auto* item = dynamic_cast<MenuItem*>(node)) {
        MenuHandler selector = resolveMenuHandler(target, name);
        if (selector) item->setTarget(target, selector);
        else warn(read, desc.offset, "menu handler \"" + desc.handler + "\" was not resolved");
    } else if (auto* control = dynamic_cast<Control*>(node)) {
        // Same order as resolveMenuHandler, but control handlers have their own type and so need
        // their own lookup.
        ControlHandler selector = resolver ? resolver->resolveControlHandler(target, name) : nullptr;
        if (!selector && _selectorResolver) selector = _selectorResolver->resolveControlHandler(target, name);
        unsigned events = desc.controlEvents ? desc.controlEvents : Control::TOUCH_UP_INSIDE;
        if (selector) control->addTargetWithActionForControlEvents(target, selector, events);
        else warn(read, desc.offset, "control handler \"" + desc.handler + "\" was not resolved");
    } else {
        warn(read, desc.offset, "onTap on a node that is neither a menu item nor a control");
    }
}

}  // namespace eng

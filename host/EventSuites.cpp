// The "AI Live Effect Suite" and the "AI Annotator Suite": the effects plug-ins register, with the
// menu items that apply them (each in the host's menu group of its category) and the contexts of
// their parameters; the annotators plug-ins add, with the areas they ask to be drawn again; and the
// live-effect and annotation messages the host raises at them.
#include <deque>
#include <map>

#include "host/EventModel.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/AIAnnotator.h"
#include "sdk/AILiveEffect.h"
#include "sdk/AIMessages.h"

namespace qmhost {

namespace {

// One instance, reached through events(), holds the state of both suites. No function here removes
// an entry, so an object's index and id hold once given. The helpers that find or add entries take
// no lock themselves; the functions that call them from outside a suite take the host's lock
// first.
struct EventModel {
    // Added to at the end only, so that the texts the host hands out stay where they are.
    std::deque<HostLiveEffect> effects;
    struct Context {
        uint32_t effect = 0;
        uint32_t menuItem = 0;
    };
    // Keyed by the context's id. newParameterContext adds the entries, and GetMenuItem answers
    // from them.
    std::map<uint32_t, Context> contexts;
    std::vector<LiveEffectRun> runs;
    // A deque as well, so a pointer from findAnnotatorIn survives later additions.
    std::deque<HostAnnotator> annotators;
    // The one owner of every object the addForeign functions add. Its fresh id keeps those objects
    // out of ownIds, which compares owners with the plug-in's own id.
    uint32_t foreignPlugin = newHandleId();
};

// The model is built at the first call instead of at program start, so newHandleId, which its
// initializer calls, does not run during static initialization.
EventModel& events()
{
    static EventModel model;
    return model;
}

bool isPlugin(SPPluginRef self) { return id(self) == id(Host::instance().pluginRef()); }

// A linear search by id that answers a pointer into the container, or null. The null is cast
// because both returns must deduce the same type; for the same reason the container must not be
// const, or the first return would be a pointer to const.
template <class Objects>
auto* findIn(Objects& objects, uint32_t object)
{
    for (auto& candidate : objects)
        if (candidate.id == object) return &candidate;
    return static_cast<typename Objects::value_type*>(nullptr);
}

// Indices count from zero. With two objects, 0 and 1 answer an element, while 2 and -1 answer
// null.
template <class Objects>
auto* atIndex(Objects& objects, int32_t index)
{
    using Object = typename Objects::value_type;
    return index < 0 || static_cast<size_t>(index) >= objects.size() ? static_cast<Object*>(nullptr) : &objects[index];
}

// The host's lists of effects and of annotators are counted and read by index alike.
template <class Entry, auto objects>
ASErr countObjects(int32_t* count)
{
    // `objects` is a pointer to a member of EventModel, so this one body serves both lists; Entry
    // tells the suite functions made from it apart.
    QM_ENTER_AS(Entry, count);
    if (!count) return kBadParameterHostErr;
    *count = static_cast<int32_t>((events().*objects).size());
    return kNoErr;
}

template <class Entry, auto objects, class Handle>
ASErr nthObject(int32_t index, Handle* handle)
{
    QM_ENTER_AS(Entry, index, handle);
    auto* found = atIndex(events().*objects, index);
    // An index past the end is a bad parameter, not a bad handle, since the caller has passed no
    // handle yet.
    if (!found || !handle) return kBadParameterHostErr;
    *handle = handleFromId<Handle>(found->id);
    return kNoErr;
}

// These declare the types named with the ending Entry, such as AILiveEffectCountLiveEffectsEntry,
// which the suite tables below pass to the shared templates.
QM_ENTRY_TYPE(AILiveEffect, CountLiveEffects);
QM_ENTRY_TYPE(AILiveEffect, GetNthLiveEffect);
QM_ENTRY_TYPE(AIAnnotator, CountAnnotators);
QM_ENTRY_TYPE(AIAnnotator, GetNthAnnotator);

HostLiveEffect* findEffect(AILiveEffectHandle effect) { return findIn(events().effects, id(effect)); }
HostAnnotator* findAnnotatorIn(AIAnnotatorHandle annotator) { return findIn(events().annotators, id(annotator)); }

// Compares whole names, case included, over the effects of every owner, so a name a foreign effect
// took is refused to the plug-in too.
bool isRegisteredName(const std::string& name)
{
    for (const HostLiveEffect& effect : events().effects)
        if (effect.name == name) return true;
    return false;
}

// Completes an effect the caller has filled in: the id and a new parameter dictionary are set
// here, whatever the caller left in them. Both the suite's AddLiveEffect and addForeignLiveEffect
// end here, so each effect has a dictionary of its own.
uint32_t registerEffect(HostLiveEffect effect)
{
    effect.id = newHandleId();
    effect.parameters = artwork().newDictionary();
    events().effects.push_back(effect);
    return effect.id;
}

// Live effects. Names are unique among all plug-ins' effects.

ASErr liveEffectAddLiveEffect(const LiveEffectRecord* info, AILiveEffectHandle* effect)
{
    QM_ENTER(AILiveEffect, AddLiveEffect, info, effect);
    // The order matters: isRegisteredName builds a std::string from the name, which must not be
    // null, so the null checks have to stop the evaluation first.
    if (!info || !effect || !info->name || !info->title || isRegisteredName(info->name)) return kBadParameterHostErr;
    if (!isPlugin(info->self)) return kBadHandleErr;
    HostLiveEffect added;
    added.owner = id(info->self);
    added.name = info->name;
    added.title = info->title;
    added.majorVersion = info->majorVersion;
    added.minorVersion = info->minorVersion;
    added.prefersAsInput = info->prefersAsInput;
    added.styleFilterFlags = info->styleFilterFlags;
    *effect = handleFromId<AILiveEffectHandle>(registerEffect(added));
    return kNoErr;
}

// Here the handle is checked before the parameters, so an unknown effect answers kBadHandleErr
// even if the other arguments are null too.
ASErr liveEffectAddLiveEffectMenuItem(AILiveEffectHandle effect, const char* menuName, const EffectMenuRecord* menuData,
                                      AIMenuItemHandle* menuItem, AIMenuGroup* menuGroup)
{
    QM_ENTER(AILiveEffect, AddLiveEffectMenuItem, effect, menuName, menuData, menuItem, menuGroup);
    HostLiveEffect* found = findEffect(effect);
    if (!found) return kBadHandleErr;
    if (!menuName || !menuData || !menuData->category || !menuData->title || !menuItem) return kBadParameterHostErr;
    // The group is looked up by category before one is made, so two items of the same category
    // land in one group: the first creates it and the second finds it.
    uint32_t group = dialogs().menuGroupNamed(menuData->category);
    if (!group) group = dialogs().newMenuGroup(menuData->category);
    uint32_t item = dialogs().newMenuItem(group, menuName);
    // The entry holds its texts as std::string copies, so it does not depend on the plug-in's
    // record after the call.
    found->menuItems.push_back({item, group, menuName, menuData->category, menuData->title, menuData->options});
    *menuItem = handleFromId<AIMenuItemHandle>(item);
    // The group is an optional answer; the item's place was required above.
    if (menuGroup) *menuGroup = handleFromId<AIMenuGroup>(group);
    return kNoErr;
}

// The functions that read one effect share their first steps: the effect must be registered and
// the value's place given.
#define QM_FIND_EFFECT(effect, value)         \
    HostLiveEffect* found = findEffect(effect); \
    if (!found) return kBadHandleErr;          \
    if (!(value)) return kBadParameterHostErr

// The caller gets a pointer into the host's own string, not a copy. A short text may lie inside
// the std::string object itself, so the effect must neither move nor have its name changed while a
// plug-in may hold the pointer.
ASErr liveEffectGetLiveEffectName(AILiveEffectHandle effect, const char** name)
{
    QM_ENTER(AILiveEffect, GetLiveEffectName, effect, name);
    QM_FIND_EFFECT(effect, name);
    *name = found->name.c_str();
    return kNoErr;
}

ASErr liveEffectGetLiveEffectTitle(AILiveEffectHandle effect, const char** title)
{
    QM_ENTER(AILiveEffect, GetLiveEffectTitle, effect, title);
    QM_FIND_EFFECT(effect, title);
    *title = found->title.c_str();
    return kNoErr;
}

ASErr liveEffectGetLiveEffectVersion(AILiveEffectHandle effect, int32_t* major, int32_t* minor)
{
    QM_ENTER(AILiveEffect, GetLiveEffectVersion, effect, major, minor);
    // Both places are tested as one condition, so if either is null neither is written.
    QM_FIND_EFFECT(effect, major && minor);
    *major = found->majorVersion;
    *minor = found->minorVersion;
    return kNoErr;
}

// `field` is a pointer to an int32_t member of HostLiveEffect. Another plain number of the effect
// can be served by one more entry type and one more line in the suite table.
template <class Entry, auto field>
ASErr getEffectValue(AILiveEffectHandle effect, int32_t* value)
{
    QM_ENTER_AS(Entry, effect, value);
    QM_FIND_EFFECT(effect, value);
    *value = found->*field;
    return kNoErr;
}

QM_ENTRY_TYPE(AILiveEffect, GetInputPreference);
QM_ENTRY_TYPE(AILiveEffect, GetStyleFilterFlags);

#undef QM_FIND_EFFECT

// The host takes note of any context it is told of; parameterUpdates counts them.
ASErr liveEffectUpdateParameters(AILiveEffectParamContext context)
{
    QM_ENTER(AILiveEffect, UpdateParameters, context);
    return kNoErr;
}

ASErr liveEffectGetMenuItem(AILiveEffectParamContext context, AIMenuItemHandle* menuItem)
{
    QM_ENTER(AILiveEffect, GetMenuItem, context, menuItem);
    if (!menuItem) return kBadParameterHostErr;
    // Uses find instead of the index operator, which would add an empty context for an unknown id
    // and so turn the bad handle into a success.
    auto found = events().contexts.find(id(context));
    // A context made without a menu item is still a known one: it answers kNoErr with the handle
    // made from 0.
    if (found == events().contexts.end()) return kBadHandleErr;
    *menuItem = handleFromId<AIMenuItemHandle>(found->second.menuItem);
    return kNoErr;
}

// Annotators.

uint32_t addAnnotatorOf(uint32_t owner, const std::string& name)
{
    HostAnnotator added;
    added.id = newHandleId();
    added.owner = owner;
    added.name = name;
    events().annotators.push_back(added);
    return added.id;
}

ASErr annotatorAddAnnotator(SPPluginRef self, const char* name, AIAnnotatorHandle* annotator)
{
    QM_ENTER(AIAnnotator, AddAnnotator, self, name, annotator);
    if (!isPlugin(self)) return kBadHandleErr;
    // The name must be refused here when null, because addAnnotatorOf takes a std::string.
    if (!name || !annotator) return kBadParameterHostErr;
    *annotator = handleFromId<AIAnnotatorHandle>(addAnnotatorOf(id(self), name));
    return kNoErr;
}

ASErr annotatorSetAnnotatorActive(AIAnnotatorHandle annotator, ASBoolean active)
{
    QM_ENTER(AIAnnotator, SetAnnotatorActive, annotator, active);
    HostAnnotator* found = findAnnotatorIn(annotator);
    if (!found) return kBadHandleErr;
    // Any nonzero value switches the annotator on. postAnnotationDraw reads this flag.
    found->active = active != 0;
    return kNoErr;
}

ASErr annotatorInvalAnnotationRect(AIAnnotatorHandle annotator, const AnnotatorRect* rect)
{
    QM_ENTER(AIAnnotator, InvalAnnotationRect, annotator, rect);
    HostAnnotator* found = findAnnotatorIn(annotator);
    if (!found) return kBadHandleErr;
    if (!rect) return kBadParameterHostErr;
    // Rectangles are copied and added up, repeats included, and also for an annotator that is
    // switched off.
    found->invalidated.push_back(*rect);
    return kNoErr;
}

ASErr annotatorGetAnnotatorPlugin(AIAnnotatorHandle annotator, SPPluginRef* plugin)
{
    // The owner may be the foreign plug-in's id, so the plug-in can tell its own annotators from
    // others it meets while going through the list.
    QM_ENTER(AIAnnotator, GetAnnotatorPlugin, annotator, plugin);
    HostAnnotator* found = findAnnotatorIn(annotator);
    if (!found) return kBadHandleErr;
    if (!plugin) return kBadParameterHostErr;
    *plugin = handleFromId<SPPluginRef>(found->owner);
    return kNoErr;
}

// Designated initializers must follow the order in which the suite's struct declares its members.
// The table has static lifetime because its address is granted to the host.
const AILiveEffectSuite kLiveEffectSuite = {
    .AddLiveEffect = liveEffectAddLiveEffect,
    .AddLiveEffectMenuItem = liveEffectAddLiveEffectMenuItem,
    .CountLiveEffects = countObjects<AILiveEffectCountLiveEffectsEntry, &EventModel::effects>,
    .GetNthLiveEffect = nthObject<AILiveEffectGetNthLiveEffectEntry, &EventModel::effects>,
    .GetLiveEffectName = liveEffectGetLiveEffectName,
    .GetLiveEffectTitle = liveEffectGetLiveEffectTitle,
    .GetLiveEffectVersion = liveEffectGetLiveEffectVersion,
    .GetInputPreference = getEffectValue<AILiveEffectGetInputPreferenceEntry, &HostLiveEffect::prefersAsInput>,
    .GetStyleFilterFlags = getEffectValue<AILiveEffectGetStyleFilterFlagsEntry, &HostLiveEffect::styleFilterFlags>,
    .UpdateParameters = liveEffectUpdateParameters,
    .GetMenuItem = liveEffectGetMenuItem,
};
const AIAnnotatorSuite kAnnotatorSuite = {
    .AddAnnotator = annotatorAddAnnotator,
    .SetAnnotatorActive = annotatorSetAnnotatorActive,
    .InvalAnnotationRect = annotatorInvalAnnotationRect,
    .CountAnnotators = countObjects<AIAnnotatorCountAnnotatorsEntry, &EventModel::annotators>,
    .GetNthAnnotator = nthObject<AIAnnotatorGetNthAnnotatorEntry, &EventModel::annotators>,
    .GetAnnotatorPlugin = annotatorGetAnnotatorPlugin,
};

// The interpolation message: the plug-in answers it without reading it.
struct InterpolateMessage {
    PluginMessage d;
    AILiveEffectHandle effect;
    AILiveEffectParameters startParameters;
    AILiveEffectParameters endParameters;
    AILiveEffectParameters parameters;
    ASReal percent;
};

// The effect's handle and its parameters, as every live-effect message begins.
template <class Message>
Message effectMessage(uint32_t effect)
{
    // The message starts out value-initialized. For an unknown effect the parameters stay that
    // way, but the effect's handle is still filled in and the message can still be posted.
    Message message{};
    message.effect = handleFromId<AILiveEffectHandle>(effect);
    SuiteLock lock(Host::instance().mutex());
    if (HostLiveEffect* found = findIn(events().effects, effect))
        message.parameters = handleFromId<AILiveEffectParameters>(found->parameters);
    return message;
}

// Posts the message; once the plug-in has answered, `read` fills in what the run came back with.
template <class Message, class Read>
void postEffectMessage(const char* selector, const Message& message, LiveEffectRun run, Read read)
{
    // The run is kept inside the callback and joins the list when the answer comes. liveEffectRuns
    // therefore lists answered messages in the order of their answers, and a message still queued
    // is missing from it.
    MessageDelivery delivery;
    // `run` and `read` are captured by copy because the callback outlives this call; it is mutable
    // so that it can complete its own copy of the run.
    delivery.answered = [run, read](const PluginMessage* record, ASErr answer) mutable {
        // The cast back is valid because the record is the Message type posted below. A reader
        // must therefore be written for the same type as its message.
        read(*reinterpret_cast<const Message*>(record), &run);
        run.answer = answer;
        // The callback runs after the posting function has returned, so it takes the lock itself,
        // and just for the shared list, after the message has been read.
        SuiteLock lock(Host::instance().mutex());
        events().runs.push_back(run);
    };
    Host::instance().postRecord(kAILiveEffectCaller, selector, message, std::move(delivery));
}

// For messages whose fields the run does not keep; the plug-in's answer code is still recorded.
template <class Message>
void readNothing(const Message&, LiveEffectRun*)
{
}

template <class Objects>
std::vector<uint32_t> ownIds(const Objects& objects)
{
    SuiteLock lock(Host::instance().mutex());
    std::vector<uint32_t> own;
    for (const auto& object : objects)
        if (object.owner == id(Host::instance().pluginRef())) own.push_back(object.id);
    return own;
}

// Answers a copy, so a test can look at it without the lock; later changes to the object do not
// show in it. Both returns spell out the optional so that the deduced type is the same.
template <class Objects>
auto copyOf(const Objects& objects, uint32_t object)
{
    using Object = typename Objects::value_type;
    SuiteLock lock(Host::instance().mutex());
    for (const Object& candidate : objects)
        if (candidate.id == object) return std::optional<Object>(candidate);
    return std::optional<Object>();
}

}  // namespace

std::vector<HostLiveEffect> liveEffects()
{
    SuiteLock lock(Host::instance().mutex());
    // The copy is complete before the lock is released, since the return value is built before
    // local objects are destroyed.
    return {events().effects.begin(), events().effects.end()};
}

std::optional<HostLiveEffect> findLiveEffect(uint32_t effect) { return copyOf(events().effects, effect); }

// The versions, the input preference and the menu items keep their defaults.
uint32_t addForeignLiveEffect(const std::string& name, const std::string& title, int32_t styleFilterFlags)
{
    SuiteLock lock(Host::instance().mutex());
    HostLiveEffect added;
    added.owner = events().foreignPlugin;
    added.name = name;
    added.title = title;
    added.styleFilterFlags = styleFilterFlags;
    return registerEffect(added);
}

// The effect and the menu item are stored as given, without a check that they exist.
uint32_t newParameterContext(uint32_t effect, uint32_t menuItem)
{
    SuiteLock lock(Host::instance().mutex());
    uint32_t context = newHandleId();
    events().contexts[context] = {effect, menuItem};
    return context;
}

std::vector<LiveEffectRun> liveEffectRuns()
{
    SuiteLock lock(Host::instance().mutex());
    return events().runs;
}

std::vector<HostAnnotator> annotators()
{
    SuiteLock lock(Host::instance().mutex());
    return {events().annotators.begin(), events().annotators.end()};
}

std::optional<HostAnnotator> findAnnotator(uint32_t annotator) { return copyOf(events().annotators, annotator); }

uint32_t addForeignAnnotator(const std::string& name)
{
    SuiteLock lock(Host::instance().mutex());
    return addAnnotatorOf(events().foreignPlugin, name);
}

std::vector<uint32_t> pluginLiveEffects() { return ownIds(events().effects); }

std::vector<uint32_t> pluginAnnotators() { return ownIds(events().annotators); }

uint32_t postLiveEffectEdit(uint32_t effect, bool allowPreview, uint32_t menuItem)
{
    // The context is registered before the message is posted, so that the plug-in can ask
    // GetMenuItem about it while it handles the edit.
    uint32_t context = newParameterContext(effect, menuItem);
    auto message = effectMessage<AILiveEffectEditMessage>(effect);
    message.context = handleFromId<AILiveEffectParamContext>(context);
    message.allowPreview = allowPreview;
    LiveEffectRun run;
    run.selector = kAILiveEffectEditParametersSelector;
    run.effect = effect;
    run.context = context;
    postEffectMessage(kAILiveEffectEditParametersSelector, message, run, readNothing<AILiveEffectEditMessage>);
    return context;
}

// The run keeps both ends: sourceArt is the art sent and resultArt what the message's art field
// holds after the answer. If art 41 is sent and the plug-in leaves the field alone, both are 41.
void postLiveEffectGoLive(uint32_t effect, uint32_t art)
{
    auto message = effectMessage<AILiveEffectGoMessage>(effect);
    message.art = handleFromId<AIArtHandle>(art);
    LiveEffectRun run;
    run.selector = kAILiveEffectGoLiveSelector;
    run.effect = effect;
    run.sourceArt = art;
    postEffectMessage(kAILiveEffectGoLiveSelector, message, run,
                      [](const AILiveEffectGoMessage& answered, LiveEffectRun* done) { done->resultArt = id(answered.art); });
}

void postLiveEffectInterpolate(uint32_t effect)
{
    auto message = effectMessage<InterpolateMessage>(effect);
    // Start, end and result are all the effect's one dictionary, so no separate dictionaries have
    // to be made for the message.
    message.startParameters = message.endParameters = message.parameters;
    message.percent = 0.5f;
    LiveEffectRun run;
    run.selector = kAILiveEffectInterpolateParametersSelector;
    run.effect = effect;
    postEffectMessage(kAILiveEffectInterpolateParametersSelector, message, run, readNothing<InterpolateMessage>);
}

void postLiveEffectInputType(uint32_t effect, uint32_t art)
{
    auto message = effectMessage<AILiveEffectInputTypeMessage>(effect);
    message.art = handleFromId<AIArtHandle>(art);
    LiveEffectRun run;
    run.selector = kAILiveEffectInputTypeSelector;
    run.effect = effect;
    run.sourceArt = art;
    postEffectMessage(kAILiveEffectInputTypeSelector, message, run,
                      [](const AILiveEffectInputTypeMessage& answered, LiveEffectRun* done) {
                          // The mask travels back in the message itself, apart from the answer
                          // code, which postEffectMessage stores for every run.
                          done->inputType = answered.typeMask;
                      });
}

// An annotator that is switched off is not asked to draw.
uint32_t postAnnotationDraw(uint32_t annotator, uint32_t view)
{
    uint32_t port = 0;
    {
        SuiteLock lock(Host::instance().mutex());
        HostAnnotator* found = findIn(events().annotators, annotator);
        // Answers 0 and posts nothing. This applies to a known annotator that is off; an unknown
        // id goes on, gets a port and is posted, so a test can send a handle the host does not
        // know.
        if (found && !found->active) return 0;
        port = dialogs().newWindowPort();
    }
    // The lock covers just the lookup and the new port, and is released before the message is
    // posted.
    AIAnnotatorMessage message{};
    message.annotator = handleFromId<AIAnnotatorHandle>(annotator);
    message.view = handleFromId<AIDocumentViewHandle>(view);
    message.port = handleFromId<AIPortRef>(port);
    Host::instance().postRecord(kAIAnnotationCaller, kAIDrawSelector, message);
    return port;
}

// Posted whether or not the annotator is active, with view and port left unset. It does not touch
// the annotator's `invalidated` list, which grows through the suite's InvalAnnotationRect.
void postAnnotationInvalidate(uint32_t annotator)
{
    AIAnnotatorMessage message{};
    message.annotator = handleFromId<AIAnnotatorHandle>(annotator);
    Host::instance().postRecord(kAIAnnotationCaller, kAIInvalidateSelector, message);
}

int parameterUpdates(uint32_t context)
{
    int updates = 0;
    // Counts from the recorded calls, so no counter has to be kept in the model. If the plug-in
    // reported context 12 twice and 15 once, the answer for 12 is 2; calls marked as injected are
    // left out.
    for (const CallRecord& call : Host::instance().calls(kAILiveEffectSuite, "UpdateParameters"))
        if (!call.injected && call.arguments.size() == 1 && argumentNumber(call.arguments[0]) == context) ++updates;
    return updates;
}

void grantEventSuites(Host& host)
{
    host.grantSuite(kAILiveEffectSuite, kAILiveEffectSuiteVersion, &kLiveEffectSuite);
    host.grantSuite(kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, &kAnnotatorSuite);
}

}  // namespace qmhost

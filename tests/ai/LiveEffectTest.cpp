// The natives of ai.LiveEffect, called through JNI as Java calls them: registering under the
// plug-in's prefix, the style filter flags joined and split again, the effects listed by their
// prefix whoever registered them, menu items wrapped, and the parameter context read from a map.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/EventModel.h"
#include "sdk/AILiveEffect.h"
#include "tests/support/ScriptObjectFixture.h"

namespace {

using qmhost::dialogs;

constexpr ASErr kInjected = fourCharCode("TEST");
constexpr char kEffectClass[] = "com/quillmorph/ai/LiveEffect";
// Name and title come first, then five ints in the order that create passes them: input, type,
// flags, major and minor version. The int returned is the effect's handle, or 0 if none was made.
constexpr char kCreateSignature[] = "(Ljava/lang/String;Ljava/lang/String;IIIII)I";
constexpr char kAddMenuItemSignature[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Lcom/quillmorph/ui/MenuItem;";
constexpr char kDeadEffect[] = "The effect is no longer valid. Use isValid() checks to avoid this error.";

class LiveEffectTest : public ScriptObjectFixture {
protected:
    // The base goes first because finding the class needs env. The class found serves as the
    // receiver of the static natives.
    void SetUp() override
    {
        ScriptObjectFixture::SetUp();
        effectClass = findCoreClass(env, kEffectClass);
    }

    // A null name or title is passed on as a Java null, which lets the tests see how the native
    // treats it. The defaults describe a plain effect of version 1.0, so most tests need only the
    // two texts.
    jint create(const char* name, const char* title, jint input = 0, jint type = 0, jint flags = 0, jint major = 1,
                jint minor = 0)
    {
        jstring nameText = newString(name);
        jstring titleText = newString(title);
        jint made = native<jint>(effectClass, "nativeCreate", kCreateSignature, nameText, titleText, input, type, flags,
                                 major, minor);
        for (jstring text : {nameText, titleText})
            if (text) env->DeleteLocalRef(text);
        return made;
    }
    // Returns a copy of the host's record. For an unknown effect it notes a failure and returns an
    // empty record, so the test goes on to its other checks and does not end in an exception from
    // an empty optional.
    qmhost::HostLiveEffect hostEffect(jint effect)
    {
        std::optional<qmhost::HostLiveEffect> found = qmhost::findLiveEffect(static_cast<uint32_t>(effect));
        EXPECT_TRUE(found.has_value()) << "no host effect " << effect;
        return found.value_or(qmhost::HostLiveEffect());
    }
    // Each effect comes back as one line of text: handle, quoted name, quoted title, input, type,
    // flags and version. An example is LiveEffect 1 "Blur" "Gaussian Blur" 2 3 65536 4.5, where
    // the leading 1 stands for whatever handle was given out.
    std::vector<std::string> listedEffects() { return listed(effectClass, "nativeGetEffects"); }
    jobject addMenuItem(jint effect, const char* name, const char* category, const char* title)
    {
        // A wrapper is built around the bare handle, so passing 0 as the effect is enough to play
        // a dead one.
        jobject wrapper = allocate(kEffectClass, {{"handle", effect}});
        jstring texts[] = {newString(name), newString(category), newString(title)};
        jobject item = native<jobject>(wrapper, "nativeAddMenuItem", kAddMenuItemSignature, texts[0], texts[1], texts[2]);
        for (jstring text : texts)
            if (text) env->DeleteLocalRef(text);
        return item;
    }
    // A java.util.HashMap holding the one entry under "context"; no entry for a null value.
    jobject parameters(jobject context)
    {
        jclass mapClass = env->FindClass("java/util/HashMap");
        jobject map = newJavaObject(env, mapClass, env->GetMethodID(mapClass, "<init>", "()V"));
        // A null leaves the map empty, which tests a missing key and not a key that is present
        // with a null value.
        if (context) {
            jstring key = env->NewStringUTF("context");
            env->CallObjectMethod(map, env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"),
                                  key, context);
            EXPECT_FALSE(env->ExceptionCheck());
            env->DeleteLocalRef(key);
        }
        env->DeleteLocalRef(mapClass);
        return map;
    }
    // A map holds objects only, so the number is boxed with Integer.valueOf before it can serve as
    // the context.
    jobject integer(jint value)
    {
        jclass integerClass = env->FindClass("java/lang/Integer");
        jobject boxed = env->CallStaticObjectMethod(
            integerClass, env->GetStaticMethodID(integerClass, "valueOf", "(I)Ljava/lang/Integer;"), value);
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(integerClass);
        return boxed;
    }
    // A menu item wrapper's handle; 0 for null.
    jint handleOf(jobject item) { return item ? intField(item, "handle") : 0; }

    jclass effectClass = nullptr;
};

TEST_F(LiveEffectTest, AnEffectIsRegisteredUnderThePrefixAndListedUnderItsOwnName)
{
    // Type and flags share one host value: 3 | 0x10000 is 0x10003. The listing splits it again
    // into type 3 and flags 65536, so each number can be traced both ways.
    jint blur = create("Blur", "Gaussian Blur", 2, 3, 0x10000, 4, 5);
    ASSERT_NE(blur, 0);
    qmhost::HostLiveEffect registered = hostEffect(blur);
    // The prefix exists only on the host's side: it is added when the effect is registered and
    // removed again in the listing, where the name is "Blur".
    EXPECT_EQ(registered.name, "Quillmorph Blur");
    EXPECT_EQ(registered.title, "Gaussian Blur");
    EXPECT_EQ(registered.owner, static_cast<uint32_t>(toJavaHandle(host().pluginRef())));
    EXPECT_EQ(registered.prefersAsInput, 2);
    EXPECT_EQ(registered.styleFilterFlags, 0x10003) << "type | flags";
    EXPECT_EQ(registered.majorVersion, 4);
    EXPECT_EQ(registered.minorVersion, 5);
    EXPECT_EQ(listedEffects(), std::vector<std::string>{"LiveEffect " + std::to_string(blur) +
                                                        " \"Blur\" \"Gaussian Blur\" 2 3 65536 4.5"})
        << "type from the low 16 bits, flags the rest";
}

TEST_F(LiveEffectTest, ANullNameRaisesBeforeAnyHostCallAndNullTextsReachTheHostAsNone)
{
    // Marks the place in the host's call record, so the check below counts only what the native
    // did after this point.
    size_t mark = host().callMark();
    EXPECT_EQ(create(nullptr, "Untitled"), 0);
    EXPECT_EQ(thrown.className, "com.quillmorph.QuillmorphException");
    EXPECT_EQ(thrown.message, "The effect name is null.");
    EXPECT_TRUE(host().callsSince(mark).empty()) << "the registered name is built from it";

    // Unlike a null name, a null title is not refused by the native itself. The host turns it
    // down, and that ends as 0 without an exception.
    EXPECT_EQ(create("No title", nullptr), 0) << "the host refuses an effect without a title";
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
    EXPECT_TRUE(qmhost::liveEffects().empty());

    jint effect = create("Blur", "Blur");
    // Each row leaves out one of name, category and title. All three must end as null without an
    // exception and leave no menu item behind.
    const char* texts[][3] = {{nullptr, "Quillmorph", "Blur..."}, {"Blur", nullptr, "Blur..."}, {"Blur", "Quillmorph", nullptr}};
    for (const auto& row : texts) {
        EXPECT_EQ(addMenuItem(effect, row[0], row[1], row[2]), nullptr);
        EXPECT_TRUE(thrown.className.empty()) << thrown.message;
    }
    EXPECT_TRUE(hostEffect(effect).menuItems.empty());
}

TEST_F(LiveEffectTest, EveryPluginsPrefixedEffectIsListedButNoUnprefixedOne)
{
    jint earlier = create("Earlier", "Registered before a reload");
    qmhost::addForeignLiveEffect("Drop Shadow", "Drop Shadow");
    // The flags 0x20001 split into type 1 and 0x20000, which is the 131072 expected below. The
    // effect belongs to another plug-in and is listed only because its name bears the prefix;
    // "Drop Shadow" has none and is left out.
    uint32_t prefixed = qmhost::addForeignLiveEffect("Quillmorph Sharpen", "Sharpen", 0x20001);
    jint later = create("Later", "Later");
    EXPECT_EQ(listedEffects(), (std::vector<std::string>{
                                   "LiveEffect " + std::to_string(earlier) + " \"Earlier\" \"Registered before a reload\" 0 0 0 1.0",
                                   "LiveEffect " + std::to_string(static_cast<jint>(prefixed)) + " \"Sharpen\" \"Sharpen\" 0 1 131072 0.0",
                                   "LiveEffect " + std::to_string(later) + " \"Later\" \"Later\" 0 0 0 1.0"}));

    // Only the first name query fails, and that is the one for "Earlier". "Drop Shadow" is passed
    // over as before, so two effects remain and "Sharpen" moves to the front.
    host().injectErrorOnCall(kAILiveEffectSuite, "GetLiveEffectName", 1, kInjected);
    std::vector<std::string> withoutFirst = listedEffects();
    ASSERT_EQ(withoutFirst.size(), 2u) << "an index whose name cannot be read is skipped";
    EXPECT_NE(withoutFirst[0].find("\"Sharpen\""), std::string::npos);

    // The name error above was for one call only, so "Earlier" is listed again and "Sharpen" is
    // back at index 1. Its real flags, 0x20001, cannot be read now and show as type 0 and flags 0.
    host().injectError(kAILiveEffectSuite, "GetLiveEffectTitle", kInjected);
    host().injectError(kAILiveEffectSuite, "GetStyleFilterFlags", kInjected);
    EXPECT_EQ(listedEffects()[1], "LiveEffect " + std::to_string(static_cast<jint>(prefixed)) + " \"Sharpen\" \"null\" 0 0 0 0.0")
        << "what cannot be read is preset: no title, no flags";
}

TEST_F(LiveEffectTest, AMenuItemIsAddedInItsCategorysGroupAndWrapped)
{
    jint effect = create("Blur", "Blur");
    jobject item = addMenuItem(effect, "Quillmorph Blur", "Quillmorph", "Blur...");
    ASSERT_NE(item, nullptr) << thrown.message;
    // The copy is kept in a local variable because entry below refers into its menuItems. A
    // reference into the temporary returned by hostEffect would dangle.
    qmhost::HostLiveEffect registered = hostEffect(effect);
    ASSERT_EQ(registered.menuItems.size(), 1u);
    const qmhost::HostLiveEffect::MenuEntry& entry = registered.menuItems[0];
    EXPECT_EQ(handleOf(item), static_cast<jint>(entry.item));
    EXPECT_EQ(entry.name, "Quillmorph Blur");
    EXPECT_EQ(entry.category, "Quillmorph");
    EXPECT_EQ(entry.title, "Blur...");
    EXPECT_EQ(entry.options, 0);
    EXPECT_EQ(*dialogs().menuGroupName(entry.group), "Quillmorph");
    std::vector<qmhost::CallRecord> added = host().calls(kAILiveEffectSuite, "AddLiveEffectMenuItem");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].arguments[4], "null") << "no menu group asked for";

    host().injectError(kAILiveEffectSuite, "AddLiveEffectMenuItem", kInjected);
    EXPECT_EQ(addMenuItem(effect, "Refused", "Quillmorph", "Refused"), nullptr);
    // The first error has to go, or the next attempt would fail at adding the item and never reach
    // the query for the group's name.
    host().clearInjectedErrors();
    host().injectError(kAIMenuSuite, "GetMenuGroupName", kInjected);
    EXPECT_EQ(addMenuItem(effect, "Unnamed group", "Quillmorph", "Unnamed"), nullptr)
        << "an item whose group's name cannot be read is not wrapped";
    host().clearInjectedErrors();

    // Handle 0 raises an exception, whereas the host errors above end as a plain null.
    EXPECT_EQ(addMenuItem(0, "Dead", "Quillmorph", "Dead"), nullptr);
    EXPECT_EQ(thrown.message, kDeadEffect);
}

struct ParametersCase {
    const char* what;
    std::function<jobject()> map;
    bool expected;
    // Serves twice: its presence decides whether one host call or none is expected, and its value
    // names the context whose updates are counted.
    std::optional<uint32_t> context;  // what the host is told; none for no call
};

TEST_F(LiveEffectTest, UpdatingParametersNeedsANumericContextInTheMap)
{
    // Fails the first call only, so the later row with context 7 succeeds without any clearing of
    // errors.
    host().injectErrorOnCall(kAILiveEffectSuite, "UpdateParameters", 1, kInjected);
    // Context 8 is used here so that this failed attempt cannot add to the count for context 7,
    // which the last row expects to be exactly 1.
    jobject failing = parameters(integer(8));
    EXPECT_FALSE(native<bool>(effectClass, "updateParameters", "(Ljava/util/Map;)Z", failing)) << "a host error";
    EXPECT_EQ(host().calls(kAILiveEffectSuite, "UpdateParameters").size(), 1u);

    // The text "7" is not converted to a number. That row, the empty map and the null map must all
    // return false without calling the host and without an exception.
    const ParametersCase cases[] = {
        {"no context", [this] { return parameters(nullptr); }, false, std::nullopt},
        {"a context that is not a number", [this] { return parameters(newString("7")); }, false, std::nullopt},
        {"a null map", [] { return jobject{}; }, false, std::nullopt},
        {"context 7", [this] { return parameters(integer(7)); }, true, 7u},
    };
    for (const ParametersCase& row : cases) {
        SCOPED_TRACE(row.what);
        size_t mark = host().callMark();
        EXPECT_EQ(native<bool>(effectClass, "updateParameters", "(Ljava/util/Map;)Z", row.map()), row.expected);
        EXPECT_TRUE(thrown.className.empty()) << thrown.message;
        std::vector<qmhost::CallRecord> calls = host().callsSince(mark);
        ASSERT_EQ(calls.size(), row.context ? 1u : 0u);
        if (row.context) {
            EXPECT_EQ(qmhost::parameterUpdates(*row.context), 1);
        }
    }
}

TEST_F(LiveEffectTest, TheMenuItemOfAContextIsWrappedWhenThereIsOne)
{
    jint effect = create("Blur", "Blur");
    jobject added = addMenuItem(effect, "Quillmorph Blur", "Quillmorph", "Blur...");
    // Two contexts of the same effect, one made with the menu item's handle and one without, so
    // that the only difference between the answers is the item.
    uint32_t applied = qmhost::newParameterContext(static_cast<uint32_t>(effect), static_cast<uint32_t>(handleOf(added)));
    uint32_t direct = qmhost::newParameterContext(static_cast<uint32_t>(effect));
    auto menuItem = [&](jobject map) {
        return native<jobject>(effectClass, "getMenuItem", "(Ljava/util/Map;)Ljava/lang/Object;", map);
    };
    jobject found = menuItem(parameters(integer(static_cast<jint>(applied))));
    // Two JNI references to one object may have different values, so identity is tested with
    // IsSameObject and not by comparing the pointers.
    EXPECT_TRUE(env->IsSameObject(found, added)) << "the one wrapper of the item";
    EXPECT_EQ(menuItem(parameters(integer(static_cast<jint>(direct)))), nullptr) << "a context without a menu item";

    // A null map is handled differently here than in updateParameters: the host is still asked,
    // with context 0, which the call record shows as "null". The answer is null and nothing is
    // raised.
    size_t mark = host().callMark();
    EXPECT_EQ(menuItem(nullptr), nullptr);
    std::vector<qmhost::CallRecord> asked = host().callsSince(mark);
    ASSERT_EQ(asked.size(), 1u) << "a null map asks for context 0";
    EXPECT_EQ(asked[0].function, "GetMenuItem");
    EXPECT_EQ(asked[0].arguments[0], "null");
    EXPECT_TRUE(thrown.className.empty()) << thrown.message;
}

}  // namespace

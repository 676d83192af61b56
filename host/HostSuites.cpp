// The suite tables the host grants. Every suite of the two lists starts as an untyped table whose
// every slot answers "not implemented"; the suites sdk/ declares are then granted their own tables,
// filled by member name (a member not implemented yet gets a typed stub, host/NotImplemented.h).
#include <cstring>

#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "host/SuiteSupport.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/SPSuites.h"
#include "sdk/SuiteNames.h"

namespace qmhost {

namespace {

// Fills suite tables with small functions and grants them to the host by name and version. Apart
// from the placeholder, each function enters through QM_ENTER or QM_ENTER_VOID with its suite,
// member and arguments, then forwards to the one Host instance, which does the work.
// registerSuites fixes the order of the grants: first the placeholder table for the entries of
// both suite lists, then the tables defined here, then those of the other grant functions. The
// placeholders have to come first, because the real tables are granted over them.
Host& host() { return Host::instance(); }

SPErr accessAcquirePlugin(SPPluginRef plugin, SPAccessRef* access)
{
    QM_ENTER(SPAccess, AcquirePlugin, plugin, access);
    return host().acquireAccess(plugin, access);
}

SPErr accessReleasePlugin(SPAccessRef access)
{
    QM_ENTER(SPAccess, ReleasePlugin, access);
    return host().releaseAccess(access);
}

SPErr pluginsGetPluginFileSpecification(SPPluginRef plugin, PlatformFileSpec* file)
{
    QM_ENTER(SPPlugins, GetPluginFileSpecification, plugin, file);
    return host().pluginFileSpec(plugin, file);
}

SPErr pluginsSetPluginName(SPPluginRef plugin, const char* name)
{
    QM_ENTER(SPPlugins, SetPluginName, plugin, name);
    return host().setPluginName(plugin, name);
}

ASErr notifierAddNotifier(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* notifier)
{
    QM_ENTER(AINotifier, AddNotifier, plugin, name, type, notifier);
    return host().addNotifier(plugin, name, type, notifier);
}

ASErr contextPushAppContext(SPPluginRef plugin, AIAppContextHandle* appContext)
{
    QM_ENTER(AIContext, PushAppContext, plugin, appContext);
    return host().pushContext(plugin, appContext);
}

ASErr contextPopAppContext(AIAppContextHandle appContext)
{
    QM_ENTER(AIContext, PopAppContext, appContext);
    return host().popContext(appContext);
}

// The member returns void, so it enters through QM_ENTER_VOID and has no error to give back. The
// kind passed on is what tells this alert from a message alert.
void admErrorAlert(const char* text)
{
    QM_ENTER_VOID(ADMBasic, ErrorAlert, text);
    host().recordAlert(Alert::kError, text);
}

void admMessageAlert(const char* text)
{
    QM_ENTER_VOID(ADMBasic, MessageAlert, text);
    host().recordAlert(Alert::kMessage, text);
}

// Only the cursor id is recorded; the plugin appears just among the arguments of QM_ENTER_VOID.
void admSetPlatformCursor(SPPluginRef plugin, int32_t cursorId)
{
    QM_ENTER_VOID(ADMBasic, SetPlatformCursor, plugin, cursorId);
    host().recordCursor(cursorId);
}

// registerSuites hands out the addresses of these tables, so they need static storage. Designated
// initializers must follow the member order of the struct in sdk/.
const SPAccessSuite kAccessSuite = {
    .AcquirePlugin = accessAcquirePlugin,
    .ReleasePlugin = accessReleasePlugin,
};
const SPPluginsSuite kPluginsSuite = {
    .GetPluginFileSpecification = pluginsGetPluginFileSpecification,
    .SetPluginName = pluginsSetPluginName,
};
const AINotifierSuite kNotifierSuite = {
    .AddNotifier = notifierAddNotifier,
};
const AIContextSuite kContextSuite = {
    .PushAppContext = contextPushAppContext,
    .PopAppContext = contextPopAppContext,
};
const ADMBasicSuite kADMBasicSuiteTable = {
    .ErrorAlert = admErrorAlert,
    .MessageAlert = admMessageAlert,
    .SetPlatformCursor = admSetPlatformCursor,
};

// For the suites sdk/ does not declare, which the plug-in never calls: enough slots for any suite,
// and a caller that reaches one gets an error, never a crash.
constexpr int kNotImplementedSlots = 256;
ASErr notImplemented() { return kNotImplementedErr; }
struct NotImplementedSuite {
    ASErr (*functions[kNotImplementedSlots])();
    NotImplementedSuite()
    {
        // A slot left unset would hold no callable address, so the loop covers the whole array.
        for (auto& function : functions) function = notImplemented;
    }
};
// One table serves every placeholder grant, since its answer does not depend on the suite or the
// slot.
const NotImplementedSuite kNotImplementedSuite;

}  // namespace

void Host::registerSuites()
{
// Expanded once per list entry; the id is not needed, as a grant goes by name and version.
#define QM_GRANT_NOT_IMPLEMENTED(id, name, version) grantSuite(name, version, static_cast<const void*>(&kNotImplementedSuite));
    QM_STARTUP_SUITES(QM_GRANT_NOT_IMPLEMENTED)
    QM_POSTSTARTUP_SUITES(QM_GRANT_NOT_IMPLEMENTED)
#undef QM_GRANT_NOT_IMPLEMENTED
    grantSuite(kSPAccessSuite, kSPAccessSuiteVersion, &kAccessSuite);
    grantSuite(kSPPluginsSuite, kSPPluginsSuiteVersion, &kPluginsSuite);
    grantSuite(kAINotifierSuite, kAINotifierSuiteVersion, &kNotifierSuite);
    grantSuite(kAIContextSuite, kAIContextSuiteVersion, &kContextSuite);
    grantSuite(kADMBasicSuite, kADMBasicSuiteVersion, &kADMBasicSuiteTable);
    // The same table answers for a second version, so a caller asking for either one reaches the
    // same alert and cursor functions.
    grantSuite(kADMBasicSuite, kADMBasicSuiteAlertVersion, &kADMBasicSuiteTable);
    // These calls must stay below the placeholder grants. A new family of suites needs its call
    // here too, or its listed names keep answering "not implemented".
    grantColorSuites(*this);
    grantArtworkSuites(*this);
    grantLayerSuites(*this);
    grantDocumentSuites(*this);
    grantFileFormatSuites(*this);
    grantViewSuites(*this);
    grantCropAreaSuites(*this);
    grantDictionarySuites(*this);
    grantArtSetSuites(*this);
    grantEventSuites(*this);
    grantToolSuites(*this);
    grantApplicationSuites(*this);
    grantPathStyleSuites(*this);
    grantPathSuites(*this);
    grantWindowSuites(*this);
    grantDialogSuites(*this);
    grantTextSuites(*this);
    grantPlacedSuites(*this);
    grantShapeSuites(*this);
    grantHitTestSuites(*this);
    grantPathfinderSuites(*this);
    grantGradientSuites(*this);
    grantTracingSuites(*this);
    grantSymbolSuites(*this);
    grantSwatchSuites(*this);
    grantRasterSuites(*this);
}

}  // namespace qmhost

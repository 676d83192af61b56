// The suite tables the host grants. Suites whose functions no one calls yet are granted as tables
// whose every function answers "not implemented".
#include <cstring>

#include "host/Host.h"
#include "host/HostErrors.h"
#include "host/SuiteGrants.h"
#include "sdk/ADMSuites.h"
#include "sdk/AISuites.h"
#include "sdk/SPSuites.h"
#include "sdk/SuiteNames.h"

namespace qmhost {

namespace {

Host& host() { return Host::instance(); }

#define QM_ENTER(suite, function) \
    if (ASErr injected = host().enter(suite, function)) return injected

SPErr accessAcquirePlugin(SPPluginRef plugin, SPAccessRef* access)
{
    QM_ENTER(kSPAccessSuite, "AcquirePlugin");
    return host().acquireAccess(plugin, access);
}

SPErr accessReleasePlugin(SPAccessRef access)
{
    QM_ENTER(kSPAccessSuite, "ReleasePlugin");
    return host().releaseAccess(access);
}

SPErr pluginsGetPluginFileSpecification(SPPluginRef plugin, PlatformFileSpec* file)
{
    QM_ENTER(kSPPluginsSuite, "GetPluginFileSpecification");
    return host().pluginFileSpec(plugin, file);
}

SPErr pluginsSetPluginName(SPPluginRef plugin, const char* name)
{
    QM_ENTER(kSPPluginsSuite, "SetPluginName");
    return host().setPluginName(plugin, name);
}

ASErr notifierAddNotifier(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* notifier)
{
    QM_ENTER(kAINotifierSuite, "AddNotifier");
    return host().addNotifier(plugin, name, type, notifier);
}

ASErr contextPushAppContext(SPPluginRef plugin, AIAppContextHandle* appContext)
{
    QM_ENTER(kAIContextSuite, "PushAppContext");
    return host().pushContext(plugin, appContext);
}

ASErr contextPopAppContext(AIAppContextHandle appContext)
{
    QM_ENTER(kAIContextSuite, "PopAppContext");
    return host().popContext(appContext);
}

void admErrorAlert(const char* text)
{
    host().enter(kADMBasicSuite, "ErrorAlert");
    host().recordAlert(Alert::kError, text);
}

void admMessageAlert(const char* text)
{
    host().enter(kADMBasicSuite, "MessageAlert");
    host().recordAlert(Alert::kMessage, text);
}

void admSetPlatformCursor(SPPluginRef, int32_t cursorId)
{
    host().enter(kADMBasicSuite, "SetPlatformCursor");
    host().recordCursor(cursorId);
}

#undef QM_ENTER

const SPAccessSuite kAccessSuite = {accessAcquirePlugin, accessReleasePlugin};
const SPPluginsSuite kPluginsSuite = {pluginsGetPluginFileSpecification, pluginsSetPluginName};
const AINotifierSuite kNotifierSuite = {notifierAddNotifier};
const AIContextSuite kContextSuite = {contextPushAppContext, contextPopAppContext};
const ADMBasicSuite kADMBasicSuiteTable = {admErrorAlert, admMessageAlert, admSetPlatformCursor};

// Enough slots for any suite; a caller that reaches one gets an error, never a crash.
constexpr int kNotImplementedSlots = 256;
ASErr notImplemented() { return kNotImplementedErr; }
struct NotImplementedSuite {
    ASErr (*functions[kNotImplementedSlots])();
    NotImplementedSuite()
    {
        for (auto& function : functions) function = notImplemented;
    }
};
const NotImplementedSuite kNotImplementedSuite;

}  // namespace

void Host::registerSuites()
{
#define QM_GRANT_NOT_IMPLEMENTED(id, name, version) suites_[{name, version}] = &kNotImplementedSuite;
    QM_STARTUP_SUITES(QM_GRANT_NOT_IMPLEMENTED)
    QM_POSTSTARTUP_SUITES(QM_GRANT_NOT_IMPLEMENTED)
#undef QM_GRANT_NOT_IMPLEMENTED
    suites_[{kSPAccessSuite, kSPAccessSuiteVersion}] = &kAccessSuite;
    suites_[{kSPPluginsSuite, kSPPluginsSuiteVersion}] = &kPluginsSuite;
    suites_[{kAINotifierSuite, kAINotifierSuiteVersion}] = &kNotifierSuite;
    suites_[{kAIContextSuite, kAIContextSuiteVersion}] = &kContextSuite;
    suites_[{kADMBasicSuite, kADMBasicSuiteVersion}] = &kADMBasicSuiteTable;
    suites_[{kADMBasicSuite, kADMBasicSuiteAlertVersion}] = &kADMBasicSuiteTable;
    grantColorSuites(*this);
    grantArtworkSuites(*this);
    grantLayerSuites(*this);
    grantDocumentSuites(*this);
    grantFileFormatSuites(*this);
    grantViewSuites(*this);
    grantDictionarySuites(*this);
    grantArtSetSuites(*this);
    grantEventSuites(*this);
    grantApplicationSuites(*this);
    grantPathStyleSuites(*this);
    grantPathSuites(*this);
    grantWindowSuites(*this);
    grantPlacedSuites(*this);
    grantShapeSuites(*this);
    grantHitTestSuites(*this);
    grantPathfinderSuites(*this);
}

}  // namespace qmhost

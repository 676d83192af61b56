// The entry point the host calls with every message.
#include <new>

#include "plugin/QuillmorphPlugin.h"
#include "sdk/SPMessages.h"

extern "C" __attribute__((visibility("default"))) ASErr main(const char* caller, const char* selector, void* message)
{
    PluginMessage* pluginMessage = static_cast<PluginMessage*>(message);
    // The host keeps the plug-in object in globals between calls; null there means that this
    // message has to create it.
    QuillmorphPlugin* plugin = static_cast<QuillmorphPlugin*>(pluginMessage->globals);
    ASErr result;
    if (plugin && !gLoaded) {
        plugin->log("Plugin object is created, but the loaded flag is not set.");
        result = kBadParameterErr;
    } else {
        if (!plugin) {
            plugin = new (std::nothrow) QuillmorphPlugin(pluginMessage);
            if (!plugin) return kOutOfMemoryErr;
            pluginMessage->globals = plugin;
            gLoaded = true;
        }
        result = plugin->handleMessage(caller, selector, message);
    }
    // Here kUnloadPluginErr is a signal from onUnloadPlugin, not a failure: the object is deleted,
    // globals and flag are reset so that a later message can start afresh, and the host sees
    // kNoErr.
    if (result == kUnloadPluginErr) {
        delete plugin;
        pluginMessage->globals = nullptr;
        gLoaded = false;
        return kNoErr;
    }
    return result;
}

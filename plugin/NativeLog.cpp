// The native log and the host's error alert: the plug-in's own outlets for its messages.
#include <cstdarg>
#include <cstring>

#include "plugin/QuillmorphPlugin.h"
#include "plugin/Suites.h"

void QuillmorphPlugin::log(const char* format, ...)
{
    // Messages sent before openLog has run, or after its fopen failed, are dropped.
    if (!logFile) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(logFile, format, arguments);
    va_end(arguments);
    std::fputs("\r\n", logFile);
    // Flushed per message, so the lines already written survive if the host process dies.
    std::fflush(logFile);
}

void QuillmorphPlugin::showErrorAlert(const char* text) const
{
    bool acquiredForThisCall = false;
    // With no alert suite held, it is borrowed for this one alert and given back below, leaving
    // sADMBasic null as it was found.
    if (!sADMBasic && sSPBasic) {
        acquiredForThisCall = sSPBasic->AcquireSuite(kADMBasicSuite, kADMBasicSuiteAlertVersion,
                                                     reinterpret_cast<const void**>(&sADMBasic)) == kNoErr;
        if (!acquiredForThisCall) sADMBasic = nullptr;
    }
    if (sADMBasic) {
        char shown[kADMMaxAlertText + 1];
        std::strncpy(shown, text, kADMMaxAlertText);
        // strncpy writes no terminator when the text fills the whole limit.
        shown[kADMMaxAlertText] = '\0';
        sADMBasic->ErrorAlert(shown);
    }
    if (acquiredForThisCall) {
        sSPBasic->ReleaseSuite(kADMBasicSuite, kADMBasicSuiteAlertVersion);
        sADMBasic = nullptr;
    }
}

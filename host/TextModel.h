// The host's text engine: the counted references it hands out to text frames and text ranges.
// Stories, features and fonts join it as the plug-in comes to use them. Guarded by the host's lock.
#pragma once

#include <cstdint>
#include <map>

namespace qmhost {

// A counted text-engine reference.
struct TextReference {
    uint32_t target = 0;  // the frame art, or the range's frame
    int references = 0;
};

class TextModel {
public:
    // Each made with one count, for whoever asked.
    uint32_t newFrameReference(uint32_t frameArt);
    uint32_t newRange(uint32_t frameArt);
    TextReference* findFrameReference(uint32_t reference);
    TextReference* findRange(uint32_t range);
    // Every count handed out and not given back.
    int outstandingReferences() const;

private:
    std::map<uint32_t, TextReference> frameReferences_;
    std::map<uint32_t, TextReference> ranges_;
};

// The one text engine of the process's host.
TextModel& textEngine();

}  // namespace qmhost

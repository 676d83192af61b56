// The host's document views: each a window onto one document, in a document window of its own. A
// document has one view, made when first asked for; a second one exists only where a test opens
// it. Guarded by the host's lock, like the artwork.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/AITypes.h"
#include "sdk/win32/Windows.h"

namespace qmhost {

struct DocumentView {
    uint32_t document = 0;
    HWND window = nullptr;  // its document window
    DialogSize size = {800, 600};  // of the window's client area, in pixels
    RealPoint center = {0, 0};  // the artwork at the window's centre; a new view centres the page
    float zoom = 1;  // pixels per artwork unit
    int32_t screenMode = 0;
    int16_t style = 0;
    bool templateVisible = false;
    bool showGrid = false;
    bool snapToGrid = false;
    bool showTransparencyGrid = false;
    // What awaits redraw, in view coordinates (top above bottom on the screen: top <= bottom); all
    // zero while nothing does.
    RealRect updateRect = {0, 0, 0, 0};
};

// The document's views, the active one first; empty for a document that is not open.
std::vector<uint32_t> viewsOf(uint32_t document);
// 0 for a document that is not open.
uint32_t activeView(uint32_t document);
// A further view of the document in a new document window, as when the user opens one; 0 for a
// document that is not open.
uint32_t openView(uint32_t document);
// Null for a view the host did not make or whose document has closed.
DocumentView* findView(uint32_t view);
// Page tiling is one setting of the application, shown in every view.
bool showPageTiling();

}  // namespace qmhost

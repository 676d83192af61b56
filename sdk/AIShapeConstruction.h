// Ready-made shapes, each a new closed path (a spiral an open one) at the insertion point of the
// current document. Reversed shapes run the other way round.
#pragma once

#include "sdk/ASTypes.h"
#include "sdk/SuiteNames.h"

struct AIShapeConstructionSuite {
    ASErr (*NewRect)(ASReal top, ASReal left, ASReal bottom, ASReal right, ASBoolean reversed, AIArtHandle* art);
    // Each corner a quarter of an ellipse, `horizontalRadius` across and `verticalRadius` down.
    ASErr (*NewRoundedRect)(ASReal top, ASReal left, ASReal bottom, ASReal right, ASReal horizontalRadius,
                            ASReal verticalRadius, ASBoolean reversed, AIArtHandle* art);
    // The oval through the rectangle's corners, of the rectangle's proportions.
    ASErr (*NewCircumscribedOval)(ASReal top, ASReal left, ASReal bottom, ASReal right, ASBoolean reversed,
                                  AIArtHandle* art);
    // The oval that touches the rectangle's sides.
    ASErr (*NewInscribedOval)(ASReal top, ASReal left, ASReal bottom, ASReal right, ASBoolean reversed,
                              AIArtHandle* art);
    // The first corner straight above the centre; fewer than 3 sides make no polygon.
    ASErr (*NewRegularPolygon)(int16_t sides, ASReal centerX, ASReal centerY, ASReal radius, ASBoolean reversed,
                               AIArtHandle* art);
    // Points at the first radius, the first straight above the centre, and corners between them at
    // the second.
    ASErr (*NewStar)(int16_t points, ASReal centerX, ASReal centerY, ASReal radius1, ASReal radius2,
                     ASBoolean reversed, AIArtHandle* art);
    // Quarter arcs from the start, the first about the centre; each arc's radius is the last one's
    // times `decayPercent` / 100.
    ASErr (*NewSpiral)(ASReal centerX, ASReal centerY, ASReal startX, ASReal startY, ASReal decayPercent,
                       int16_t quarterTurns, ASBoolean clockwise, AIArtHandle* art);
};

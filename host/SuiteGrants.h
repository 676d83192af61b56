// Each family of suites the host implements is granted by a function of its own unit.
#pragma once

namespace qmhost {

class Host;

void grantColorSuites(Host& host);
void grantArtworkSuites(Host& host);
void grantLayerSuites(Host& host);
void grantDocumentSuites(Host& host);
void grantFileFormatSuites(Host& host);
void grantViewSuites(Host& host);
void grantCropAreaSuites(Host& host);
void grantDictionarySuites(Host& host);
void grantArtSetSuites(Host& host);
// "AI Live Effect Suite" and "AI Annotator Suite".
void grantEventSuites(Host& host);
// "AI Tool Suite" and "ADM Icon Suite".
void grantToolSuites(Host& host);
void grantApplicationSuites(Host& host);
void grantPathStyleSuites(Host& host);
void grantPathSuites(Host& host);
void grantWindowSuites(Host& host);
void grantDialogSuites(Host& host);
void grantTextSuites(Host& host);
void grantPlacedSuites(Host& host);
// "AI Shape Construction Suite".
void grantShapeSuites(Host& host);
// "AI Hit Test Suite" and "AI Text Frame Hit Suite".
void grantHitTestSuites(Host& host);
void grantPathfinderSuites(Host& host);
// "AI Gradient Suite".
void grantGradientSuites(Host& host);
// "AI Tracing Suite".
void grantTracingSuites(Host& host);
// "AI Symbol Suite" and "AI Pattern Suite".
void grantSymbolSuites(Host& host);
// "AI Swatch List Suite".
void grantSwatchSuites(Host& host);
// "AI Raster Suite".
void grantRasterSuites(Host& host);

}  // namespace qmhost

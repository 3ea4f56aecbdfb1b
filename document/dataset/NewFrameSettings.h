#pragma once

// The last choices of the New Frame dialog: plain data of the frame input.
#include <cstdint>

// The last choices of the New Frame dialog (lengths and loads in internal
// units).
struct NewFrameSettings {
    short spanCount = 5;
    short settingsPresent = 1;
    short externalPanel = 0;
    int leftCantilever = 0;
    int rightCantilever = 0;
    int prestressed = 0;
    short structuralSystem = 0;
    float spanLength = 0, cantileverLength = 0, slabDepth = 0, slabPanelWidth = 0, slabDesignWidth = 0;
    float heightAbove = 0, heightBelow = 0;
    int fixedBase = 1;
    float internalColumnWidth = 0, internalColumnLength = 0, internalColumnDiameter = 0;
    float edgeColumnWidth = 0, edgeColumnLength = 0, edgeColumnDiameter = 0;
    float beamDepth = 0, beamTopWidth = 0, beamSoffitWidth = 0;
    float dropPanelDepth = 0, dropPanelWidth = 0, dropPanelLength = 0;
    int dropsAtEdgeColumns = 1;
    float internalTransverseDepth = 0, internalTransverseTopWidth = 0, internalTransverseBottomWidth = 0;
    float edgeTransverseDepth = 0, edgeTransverseTopWidth = 0, edgeTransverseBottomWidth = 0;
    int transverseIsBand = 0;
    short stressingEnds = 0;
    float balancedLoadFraction = 0, tendonCount = 0, middleStripTendonCount = 0;
    float initialDeadLoad = 0, extraDeadLoad = 0, liveLoad = 0;
    short buildingType = 2053;
    short loadingType = 1;
    int metalDecking = 0;
    short deckingSheetType = 0, deckingThickness = 0, deckingSupplier = 0;
};

// The program's New Frame choices: the dialog fills them and a new frame is
// built from them.
NewFrameSettings& TheNewFrameSettings();

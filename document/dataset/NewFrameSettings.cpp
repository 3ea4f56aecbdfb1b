#include "document/dataset/NewFrameSettings.h"

NewFrameSettings& TheNewFrameSettings() {
    static NewFrameSettings settings;
    return settings;
}

#include "defaults/items/FrameDataLink.h"

namespace defitem {
namespace {

FrameDataLink* installedFrameDataLink = nullptr;

FrameDataLink& BuiltinFrameDataLink() {
    static FrameDataLink link;
    return link;
}

}  // namespace

FrameDataLink& FrameData() { return installedFrameDataLink ? *installedFrameDataLink : BuiltinFrameDataLink(); }

void SetFrameDataLink(FrameDataLink* link) { installedFrameDataLink = link; }

}  // namespace defitem
